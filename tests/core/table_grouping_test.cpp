/*
 * Tests how ruling lines are judged to touch and how touching lines are grouped into tables.
 * LinesTouch is checked on closed boxes with no tolerance, in both argument orders. BuildTables
 * gets lists of pointers into lines the test owns, and each expected table names its lines by
 * their index in those lists, so both which lines a table gets and the order they are found in are
 * checked. The last test runs full detection on two stacked grids and checks which one is listed
 * first.
 */
#include <gtest/gtest.h>

#include "detect_tables.h"
#include "table_grouping.h"
#include "test_page.h"

namespace gridwise {
namespace {

using test::Box;

// Boxes are closed on every edge. In "end on the edge" the vertical starts at y 1 where the
// horizontal ends, so they share row 1 and touch. Starting at y 2 leaves one point of gap and they
// do not. Two boxes meeting only at the corner (10, 10) still touch.
TEST(LinesTouch, ClosedBoxesWithoutTolerance)
{
    struct Case {
        const char* name;
        RulingLine a, b;
        bool touch;
    };
    const Case cases[] = {
        {"crossing", {50, 0, 51, 100}, {0, 40, 100, 41}, true},
        {"end on the edge", {50, 1, 51, 100}, {0, 0, 100, 1}, true},
        {"one point short", {50, 2, 51, 100}, {0, 0, 100, 1}, false},
        {"corners share a point", {0, 0, 10, 10}, {10, 10, 20, 20}, true},
        {"left of", {0, 0, 9, 10}, {10, 0, 20, 10}, false},
        {"below", {0, 11, 10, 20}, {0, 0, 10, 10}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinesTouch(c.a, c.b), c.touch) << c.name;
        // Each case is run again with the arguments swapped, so the answer must not depend on
        // which line comes first.
        EXPECT_EQ(LinesTouch(c.b, c.a), c.touch) << c.name << " (swapped)";
    }
}

// Lines of a table as positions in the page's sorted lists.
struct ExpectedTable {
    // Indices into the case's vertical list, in the order the table is expected to hold them.
    std::vector<int> verticals;
    std::vector<int> horizontals;
};

// Lines are given as x1, y1, x2, y2 boxes. The expected tables come in the order BuildTables must
// produce them.
struct GroupCase {
    const char* name;
    std::vector<RulingLine> verticals;
    std::vector<RulingLine> horizontals;
    std::vector<ExpectedTable> tables;
};

// The expectations show that a line touching nothing still becomes a table of its own. A lone
// vertical follows the tables that hold horizontals. Two touching lines of the same direction
// never join each other. In "two grids side by side" the horizontals alternate left, right, left,
// right, so the left table gets horizontals 0 and 2 and the right one gets 1 and 3.
TEST(BuildTables, GroupsConnectedLines)
{
    const GroupCase cases[] = {
        {"one grid",
         {{0, 0, 1, 100}, {100, 0, 101, 100}},
         {{0, 0, 101, 1}, {0, 99, 101, 100}},
         {{{0, 1}, {0, 1}}}},
        {"two grids side by side, the left first",
         {{0, 0, 1, 100}, {100, 0, 101, 100}, {200, 0, 201, 100}, {300, 0, 301, 100}},
         {{0, 0, 101, 1}, {200, 0, 301, 1}, {0, 99, 101, 100}, {200, 99, 301, 100}},
         {{{0, 1}, {0, 2}}, {{2, 3}, {1, 3}}}},
        {"lone horizontal", {}, {{0, 50, 300, 51}}, {{{}, {0}}}},
        {"lone vertical after the grids",
         {{0, 0, 1, 50}, {100, 0, 101, 100}, {200, 0, 201, 100}},
         {{100, 0, 201, 1}, {100, 99, 201, 100}},
         {{{1, 2}, {0, 1}}, {{0}, {}}}},
        {"vertical one point short", {{50, 2, 51, 100}}, {{0, 0, 100, 1}}, {{{}, {0}}, {{0}, {}}}},
        {"vertical ending on the line", {{50, 1, 51, 100}}, {{0, 0, 100, 1}}, {{{0}, {0}}}},
        {"touching horizontals alone", {}, {{0, 0, 100, 1}, {0, 1, 100, 2}}, {{{}, {0}}, {{}, {1}}}},
        {"touching verticals alone", {{0, 0, 1, 100}, {1, 0, 2, 100}}, {}, {{{0}, {}}, {{1}, {}}}},
        // Seeded by the top line, the right vertical comes first, then
        // through the middle line the left one, then the bottom line.
        {"discovery order",
         {{10, 50, 11, 100}, {150, 0, 151, 50}},
         {{100, 0, 200, 1}, {0, 50, 200, 51}, {0, 100, 50, 101}},
         {{{1, 0}, {0, 1, 2}}}},
    };
    for (const GroupCase& c : cases) {
        // The cases are const, so their lines are copied into local vectors that can be pointed
        // into. These copies must outlive the pointer lists and the tables built from them.
        std::vector<RulingLine> verticalLines = c.verticals, horizontalLines = c.horizontals;
        std::vector<RulingLine*> verticals, horizontals;
        for (RulingLine& line : verticalLines)
            verticals.push_back(&line);
        for (RulingLine& line : horizontalLines)
            horizontals.push_back(&line);
        std::vector<Table*> tables;
        // Every case expects a return of 0 from BuildTables.
        EXPECT_EQ(BuildTables(tables, verticals, horizontals), 0);
        ASSERT_EQ(tables.size(), c.tables.size()) << c.name;
        for (std::size_t t = 0; t < tables.size(); ++t) {
            std::vector<RulingLine*> expectedVerticals, expectedHorizontals;
            for (int v : c.tables[t].verticals)
                expectedVerticals.push_back(verticals[std::size_t(v)]);
            for (int h : c.tables[t].horizontals)
                expectedHorizontals.push_back(horizontals[std::size_t(h)]);
            EXPECT_EQ(tables[t]->verticals, expectedVerticals) << c.name << ", table " << t;
            EXPECT_EQ(tables[t]->horizontals, expectedHorizontals) << c.name << ", table " << t;
            // Grouping alone makes no cells.
            EXPECT_TRUE(tables[t]->cells.empty());
        }
        // BuildTables must leave the input vertical list at its original length.
        EXPECT_EQ(verticals.size(), c.verticals.size()) << "input lists stay as they were";
        // The lines here live on the stack; only the table records go.
        for (Table* table : tables)
            delete table;
    }
}

// The two-path pattern draws a 200 by 100 box with a vertical at x 100, which gives two cells per
// grid.
TEST(BuildTables, TwoGridsStackedGiveTheUpperFirstThroughDetection)
{
    test::TestPage page;
    // The lower grid (top 300) is added before the upper one (top 0), so the order of the result
    // must come from position, not from the order of the paths.
    for (int top : {300, 0}) {
        page.AddPath({0, top, 200, top + 100});
        page.AddPath({100, top, 101, top + 100});
    }
    DetectTables(page.Record());
    ASSERT_EQ(page.Tables().size(), 2u);
    EXPECT_EQ(test::Boxes(page.Tables()[0]->cells), (std::vector<Box>{{2, 2, 100, 98}, {100, 2, 198, 98}}));
    EXPECT_EQ(test::Boxes(page.Tables()[1]->cells),
              (std::vector<Box>{{2, 302, 100, 398}, {100, 302, 198, 398}}));
}

}  // namespace
}  // namespace gridwise
