/*
 * Checks the page list reader and the two queries on its result. ReadPageRanges reads
 * comma-separated pages and ranges with blanks allowed; it returns an empty reason when it
 * succeeds and otherwise a message naming the bad item, and an open range ends at kToTheEnd.
 * PageChosen then answers for one page number, and HighestPageNamed gives the highest page a list
 * names.
 */
#include "page_ranges.h"

#include <gtest/gtest.h>

namespace {

using gridwise::kToTheEnd;
using gridwise::PageSpan;

TEST(PageRanges, ReadsAListOrSaysWhyNot)
{
    struct Case {
        const char* text;
        std::vector<PageSpan> spans;
        const char* reason;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"  ", {}, ""},
        {"1,3-5,8-", {{1, 1}, {3, 5}, {8, kToTheEnd}}, ""},
        {" 2 - 4 , 7 ", {{2, 4}, {7, 7}}, ""},
        {"3-3", {{3, 3}}, ""},
        {"3-1", {}, "3-1 ends before it starts"},
        {"0", {}, "pages are counted from 1, not 0"},
        {"0-2", {}, "pages are counted from 1, not 0-2"},
        {"x", {}, "x is not a page or a range of pages"},
        {"-3", {}, "-3 is not a page or a range of pages"},
        {"2-x", {}, "2-x is not a page or a range of pages"},
        {"+2", {}, "+2 is not a page or a range of pages"},
        {"1,,2", {}, "an empty item in the page list"},
        {"1,", {}, "an empty item in the page list"},
        {"99999999999", {}, "99999999999 is not a page or a range of pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts non-empty, so every case shows the reader replaces the list; on failure the list
        // ends up empty, even for "1,,2", whose first item is valid.
        std::vector<PageSpan> spans{{9, 9}};
        EXPECT_EQ(gridwise::ReadPageRanges(c.text, spans), c.reason);
        EXPECT_EQ(spans, c.spans);
    }
}

TEST(PageRanges, ChoosePagesAndNameTheHighest)
{
    const std::vector<PageSpan> spans = {{2, 3}, {6, kToTheEnd}};
    std::vector<int> chosen;
    for (int page = 1; page <= 8; ++page)
        if (gridwise::PageChosen(spans, page))
            chosen.push_back(page);
    EXPECT_EQ(chosen, (std::vector<int>{2, 3, 6, 7, 8}));
    // An empty list chooses every page.
    EXPECT_TRUE(gridwise::PageChosen({}, 1000));
    // An open range names only its first page, so {6, end} counts as 6, while {1, 9} beats {4,
    // end} with 9; an empty list gives 0.
    EXPECT_EQ(gridwise::HighestPageNamed(spans), 6);
    EXPECT_EQ(gridwise::HighestPageNamed({{1, 9}, {4, kToTheEnd}}), 9);
    EXPECT_EQ(gridwise::HighestPageNamed({}), 0);
}

}  // namespace
