/*
 * Tests the page-notes side of the command line. parsePageNotes turns a string of records into
 * PageTally entries keyed by path. scanFindings turns those tallies, for a list of file names,
 * into notes, textless files and page counts.
 */
#include "page_notes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gridwise::cli {
namespace {

using namespace std::string_literals;

TEST(PageNotes, RecordsParseByPathAndBrokenOnesAreLeftOut) {
    // Each record ends in a NUL and holds the with-text count, the read count, the scanned pages
    // or '-', and then the path, which may contain blanks. The size of 3 requires that four
    // records are left out: a count that is not a number, a page 0 in the list, a record with no
    // path, and a last record with no closing NUL.
    const std::string notes = "3 0 - /in/a.pdf\0"s
                              "0 0 1,2,4 /in/scan with blanks.pdf\0"s
                              "2 1 3 /in/mixed.pdf\0"s
                              "x 0 - /in/bad count.pdf\0"s
                              "1 0 0 /in/page zero.pdf\0"s
                              "1 0 -\0"s
                              "1 0 - /in/cut short.pdf"s;
    const std::map<std::string, PageTally> tallies = parsePageNotes(notes);
    ASSERT_EQ(tallies.size(), 3u);
    EXPECT_EQ(tallies.at("/in/a.pdf").withText, 3);
    EXPECT_TRUE(tallies.at("/in/a.pdf").scanned.empty());
    EXPECT_EQ(tallies.at("/in/scan with blanks.pdf").scanned, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(tallies.at("/in/mixed.pdf").read, 1);
    EXPECT_EQ(tallies.at("/in/mixed.pdf").scanned, std::vector<int>{3});
}

TEST(PageNotes, FindingsNameUnreadScansAndFilesWithoutAnyText) {
    const std::string folder = std::filesystem::current_path().string();
    const std::map<std::string, PageTally> tallies = {
        {folder + "/text.pdf", {4, 0, {}}},
        {folder + "/mixed.pdf", {1, 0, {2, 3}}},
        {folder + "/scan.pdf", {0, 0, {1}}},
        {folder + "/read.pdf", {2, 2, {}}},
        {folder + "/blank.pdf", {0, 0, {}}},
    };
    // The names are relative to the current folder, and this is how they match the absolute keys:
    // './scan.pdf' finds folder/scan.pdf, and its note keeps the name as given. unknown.pdf has no
    // tally and adds nothing. Worked: scanned pages are 2 from mixed.pdf plus 1 from scan.pdf,
    // which makes 3. Read pages come only from read.pdf, which makes 2. blank.pdf has neither text
    // nor scans and is not listed as textless.
    const ScanFindings findings =
        scanFindings({"text.pdf", "mixed.pdf", "./scan.pdf", "read.pdf", "blank.pdf", "unknown.pdf"}, tallies);
    EXPECT_EQ(findings.notes, (std::vector<std::string>{"page 2 of mixed.pdf has no text layer: a scanned image?",
                                                        "page 3 of mixed.pdf has no text layer: a scanned image?",
                                                        "page 1 of ./scan.pdf has no text layer: a scanned image?"}));
    EXPECT_EQ(findings.textless, std::vector<std::string>{"./scan.pdf"});
    EXPECT_EQ(findings.readPages, 2);
    EXPECT_EQ(findings.scannedPages, 3);
}

}  // namespace
}  // namespace gridwise::cli
