/*
 * Checks the exact one-line summary that summaryLine builds from each RunOutcome.
 */
#include "summary.h"

#include <gtest/gtest.h>

namespace gridwise::cli {
namespace {

TEST(SummaryLine, CountsFilesAndPagesAndNamesTheFailedFiles) {
    // The cases fill the fields in this order: files converted, pages, failed paths, whether some
    // pages failed, pages read by OCR, and scanned pages without text. A count of 1 takes the
    // singular, and failed files are named by base name only. Each extra remark follows after a
    // semicolon.
    const std::pair<RunOutcome, std::string> cases[] = {
        {{1, 1, {}, false}, "1 file converted (1 page)"},
        {{12, 340, {}, false}, "12 files converted (340 pages)"},
        {{2, 5, {"/in/a.pdf"}, false}, "2 files converted (5 pages), 1 failed: a.pdf"},
        {{0, 0, {"/in/a.pdf", "/other/b c.pdf"}, false}, "0 files converted (0 pages), 2 failed: a.pdf, b c.pdf"},
        {{3, 9, {}, true}, "3 files converted (9 pages); some pages could not be converted"},
        {{2, 7, {}, false, 3, 0}, "2 files converted (7 pages, 3 read by OCR)"},
        {{1, 3, {"/in/scan.pdf"}, false, 0, 1},
         "1 file converted (3 pages), 1 failed: scan.pdf; 1 scanned page has no text layer"},
        {{1, 3, {}, true, 1, 2},
         "1 file converted (3 pages, 1 read by OCR); some pages could not be converted; 2 scanned pages have no "
         "text layer"},
    };
    for (const auto& [outcome, line] : cases) EXPECT_EQ(summaryLine(outcome), line);
}

}  // namespace
}  // namespace gridwise::cli
