/*
 * Checks two launcher helpers. HostMessages rewrites pdfhost's alert lines so that the paths the
 * host saw, originals or aliases, appear as the names to show, and it records which files a
 * failure line has named. needsAlias decides from a path's characters whether the path must reach
 * the host through an alias.
 */
#include "host_messages.h"

#include <gtest/gtest.h>

#include "staging.h"

namespace gridwise::cli {
namespace {

// The host's lines about two files, one handed over through an alias.
TEST(HostMessages, AFileThatFailsIsNamedOnceInTheCommandsVoice) {
    // The three lists run in parallel by file index: the path the host is handed, the name to
    // show, and the output path; file 1 goes through an alias, and the newline in its shown name
    // is printed as ?.
    HostMessages messages({"/in/a.pdf", "/tmp/gridwise-x/0/.gridwise-alias-1-1.pdf"}, {"a.pdf", "new\nline.pdf"},
                          {"/in/a.txt", "/tmp/gridwise-x/0/.gridwise-alias-1-1.txt"});
    const std::pair<std::string, std::string> cases[] = {
        {"pdfhost: alert: Cannot convert /in/a.pdf: Cannot open \"/in/a.pdf\": not a PDF file",
         "gridwise: a.pdf: not a PDF file"},
        {"pdfhost: alert: Cannot convert /tmp/gridwise-x/0/.gridwise-alias-1-1.pdf: it has no page 4 (it has 2 pages)",
         "gridwise: new?line.pdf: it has no page 4 (it has 2 pages)"},
        {"pdfhost: alert: Cannot write /in/a.txt: Permission denied",
         "gridwise: a.pdf: cannot write its output: Permission denied"},
        {"pdfhost: alert: Page 2 of /tmp/gridwise-x/0/.gridwise-alias-1-1.pdf: table too large, written as text",
         "pdfhost: alert: Page 2 of new?line.pdf: table too large, written as text"},
        {"pdfhost: alert: Convert failed.", "pdfhost: alert: Convert failed."},
        // Another file's name, or a message that only starts like one.
        {"pdfhost: alert: Cannot convert /in/b.pdf: damaged", "pdfhost: alert: Cannot convert /in/b.pdf: damaged"},
        {"pdfhost: alert: Cannot convert /in/a.pdfx: damaged", "pdfhost: alert: Cannot convert a.pdfx: damaged"},
    };
    // Only a listed path followed by a colon turns a Cannot line into the command's voice, keeping
    // only the last part of the reason. Elsewhere the path text is still swapped for its shown
    // name, so /in/a.pdfx becomes a.pdfx.
    for (const auto& [line, rewritten] : cases) EXPECT_EQ(messages.rewrite(line), rewritten) << line;
    // A Cannot line marks its file as named; a page note alone, as in quiet below, does not.
    EXPECT_TRUE(messages.named(0));
    EXPECT_TRUE(messages.named(1));
    HostMessages quiet({"/in/a.pdf"}, {"a.pdf"}, {"/in/a.txt"});
    quiet.rewrite("pdfhost: alert: Page 1 of /in/a.pdf: table too large, written as text");
    EXPECT_FALSE(quiet.named(0));
}

TEST(Staging, NamesThatNeedAnAlias) {
    // A double quote, backslash, newline, colon, asterisk, or a component that starts with a blank
    // calls for an alias, in a folder name too; blanks inside a name, an apostrophe or a leading
    // dash do not.
    const std::pair<std::string, bool> cases[] = {
        {"/in/plain name.pdf", false},  {"/in/it's.pdf", false},    {"/in/-dash.pdf", false},
        {"/in/\xc3\xa9t\xc3\xa9.pdf", false}, {"/in/say \"hi\".pdf", true}, {"/in/back\\slash.pdf", true},
        {"/in/new\nline.pdf", true},    {"/in/colon:.pdf", true},   {"/in/star*.pdf", true},
        {"/in/ blank.pdf", true},       {"/in/latin1-\xe9.pdf", true}, {"/in \"x\"/a.pdf", true},
    };
    for (const auto& [path, alias] : cases) EXPECT_EQ(needsAlias(path), alias) << path;
}

}  // namespace
}  // namespace gridwise::cli
