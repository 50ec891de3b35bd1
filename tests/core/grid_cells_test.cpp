/*
 * Checks how ruling lines become cells. BuildCells takes tables holding vertical and horizontal
 * lines, makes cells between their crossings and sets each table's box; the cases show cells come
 * out in row order whatever order the lines come in, that a cell needs its four corners joined by
 * the same lines, and that a table with more crossings than a node budget keeps its lines but gets
 * no cells. DetectTables is run on whole pages to see the budget, box outlines and the 3-point row
 * tolerance end to end, and CompareByRow, CompareByCol and CornersMatch are checked directly on
 * small nodes.
 */
#include <gtest/gtest.h>

#include "detect_tables.h"
#include "grid_cells.h"
#include "table_writer.h"
#include "test_page.h"

namespace gridwise {
namespace {

using test::Box;
using test::H;
using test::V;

// tableBox stays all zeros when no cell is found, as in the frame that lacks its right side.
struct CellCase {
    const char* name;
    std::vector<Box> verticals;
    std::vector<Box> horizontals;
    std::vector<Box> cells;
    Box tableBox;
};

TEST(BuildCells, FindsCellsInRowOrder)
{
    // The first case gives its lines out of order, yet the six cells come top row first and left
    // to right; in "top corners on two lines" the top edge is two separate lines meeting at x 100
    // and 103, so the top corners lie on different lines and no cell closes.
    const CellCase cases[] = {
        {"grid of 4 verticals and 3 horizontals",
         {V(300, 0, 201), V(0, 0, 201), V(200, 0, 201), V(100, 0, 201)},
         {H(200, 0, 301), H(0, 0, 301), H(100, 0, 301)},
         {{0, 0, 100, 100}, {100, 0, 200, 100}, {200, 0, 300, 100}, {0, 100, 100, 200}, {100, 100, 200, 200},
          {200, 100, 300, 200}},
         {0, 0, 300, 200}},
        {"frame", {V(0, 0, 51), V(80, 0, 51)}, {H(0, 0, 81), H(50, 0, 81)}, {{0, 0, 80, 50}}, {0, 0, 80, 50}},
        {"frame without its right side", {V(0, 0, 51)}, {H(0, 0, 81), H(50, 0, 81)}, {}, {0, 0, 0, 0}},
        {"middle vertical stops at the middle row line",
         {V(0, 0, 201), V(100, 0, 101), V(200, 0, 201)},
         {H(0, 0, 201), H(100, 0, 201), H(200, 0, 201)},
         {{0, 0, 100, 100}, {100, 0, 200, 100}, {0, 100, 200, 200}},
         {0, 0, 200, 200}},
        {"row line stops at the inner vertical",
         {V(0, 0, 201), V(100, 0, 201), V(200, 0, 201)},
         {H(0, 0, 201), H(100, 100, 201), H(200, 0, 201)},
         {{0, 0, 100, 200}, {100, 0, 200, 100}, {100, 100, 200, 200}},
         {0, 0, 200, 200}},
        {"top corners on two lines close no cell",
         {V(0, 0, 201), V(200, 0, 201)},
         {H(0, 0, 100), H(0, 103, 201), H(200, 0, 201)},
         {},
         {0, 0, 0, 0}},
        {"missing cell in a corner leaves the table box whole",
         {V(0, 0, 201), V(100, 0, 201), V(200, 0, 101)},
         {H(0, 0, 201), H(100, 0, 201), H(200, 0, 101)},
         {{0, 0, 100, 100}, {100, 0, 200, 100}, {0, 100, 100, 200}},
         {0, 0, 200, 200}},
    };
    for (const CellCase& c : cases) {
        // Each case builds one table from bare lines on the heap, with no page behind it, and
        // hands it to ReleaseTables at the end of the pass.
        std::vector<Table*> tables{new Table};
        for (const Box& box : c.verticals)
            tables[0]->verticals.push_back(new RulingLine{box.x1, box.y1, box.x2, box.y2});
        for (const Box& box : c.horizontals)
            tables[0]->horizontals.push_back(new RulingLine{box.x1, box.y1, box.x2, box.y2});
        // With the default budget no table is over it, so the returned count is 0.
        EXPECT_EQ(BuildCells(tables), 0);
        EXPECT_EQ(test::Boxes(tables[0]->cells), c.cells) << c.name;
        const Table& table = *tables[0];
        EXPECT_EQ((Box{table.x1, table.y1, table.x2, table.y2}), c.tableBox) << c.name;
        // BuildCells alone puts no texts into cells; texts only arrive when a page is run through
        // DetectTables.
        for (const Cell* cell : table.cells)
            EXPECT_TRUE(cell->texts.empty());
        ReleaseTables(tables);
    }
}

// A grid of 4 x 3 crossings and a frame of 4: the budget bounds each table
// on its own, and a table over it keeps its lines but gets no cells and no
// box.
TEST(BuildCells, TableWithMoreNodesThanTheBudgetGetsNoCells)
{
    // overBudget is the count BuildCells returns: one for each table whose crossings exceed the
    // budget.
    struct BudgetCase {
        std::size_t budget;
        int overBudget;
        std::size_t gridCells, frameCells;
        Box gridBox;
    };
    // Worked numbers: the grid has 4 x 3 = 12 crossings and the frame 2 x 2 = 4. Budget 12 fits
    // both; 11 and 4 drop only the grid; 3 drops both and returns 2. Budget 4 still passing the
    // frame after the grid shows the budget is not shared between tables.
    const BudgetCase cases[] = {
        {12, 0, 6, 1, {0, 0, 300, 200}},
        {11, 1, 0, 1, {0, 0, 0, 0}},
        {4, 1, 0, 1, {0, 0, 0, 0}},
        {3, 2, 0, 0, {0, 0, 0, 0}},
    };
    for (const BudgetCase& c : cases) {
        std::vector<Table*> tables{new Table, new Table};
        for (int32_t x : {0, 100, 200, 300})
            tables[0]->verticals.push_back(new RulingLine{x, 0, x + 1, 201});
        for (int32_t y : {0, 100, 200})
            tables[0]->horizontals.push_back(new RulingLine{0, y, 301, y + 1});
        for (int32_t x : {500, 580})
            tables[1]->verticals.push_back(new RulingLine{x, 0, x + 1, 51});
        for (int32_t y : {0, 50})
            tables[1]->horizontals.push_back(new RulingLine{500, y, 581, y + 1});
        EXPECT_EQ(BuildCells(tables, c.budget), c.overBudget) << "budget " << c.budget;
        EXPECT_EQ(tables[0]->cells.size(), c.gridCells) << "budget " << c.budget;
        EXPECT_EQ(tables[1]->cells.size(), c.frameCells) << "budget " << c.budget;
        // A table over the budget gets no box, left at zeros, while its 4 verticals and 3
        // horizontals stay.
        EXPECT_EQ((Box{tables[0]->x1, tables[0]->y1, tables[0]->x2, tables[0]->y2}), c.gridBox);
        EXPECT_EQ(tables[0]->verticals.size(), 4u);
        EXPECT_EQ(tables[0]->horizontals.size(), 3u);
        ReleaseTables(tables);
    }
}

// With the engine's own budget: a page whose rules cross 100,489 times next
// to a small ruled table. The big grid's texts land in no cell; the small
// table is found as on any page.
TEST(DetectTables, GridOverTheBudgetLeavesTheOtherTablesAlone)
{
    // 317 verticals and 317 horizontals 10 points apart, from 1000 to 4160, each running 1000 to
    // 4170, so every pair crosses: 317 x 317 = 100,489 nodes.
    test::TestPage page;
    for (int32_t k = 0; k < 317; ++k) {
        page.AddPath(V(1000 + 10 * k, 1000, 4170));
        page.AddPath(H(1000 + 10 * k, 1000, 4170));
    }
    for (const Box& line : {V(0, 0, 51), V(80, 0, 51), H(0, 0, 81), H(50, 0, 81)})
        page.AddPath(line);
    page.AddText("small", {10, 10, 40, 20});
    page.AddText("big", {1002, 1002, 1008, 1008});
    // If the engine's budget ever reached 100,489, the big grid would get cells and this test
    // would no longer check the over-budget path.
    ASSERT_GT(317u * 317u, kGridNodeBudget);
    // DetectTables returns 1 here for the one grid over the budget; both tables are still kept on
    // the page.
    EXPECT_EQ(DetectTables(page.Record()), 1);
    ASSERT_EQ(page.Tables().size(), 2u);
    // The small table comes first in Tables(), the big grid second.
    const Table& small = *page.Tables()[0];
    const Table& big = *page.Tables()[1];
    EXPECT_TRUE(big.cells.empty());
    EXPECT_EQ(big.verticals.size(), 317u);
    ASSERT_EQ(small.cells.size(), 1u);
    // "small" lies in the frame's only cell; "big" lies inside the big grid, which has no cells,
    // so it lands nowhere.
    EXPECT_EQ(small.cells[0]->texts, std::vector<TextRecord*>{page.Texts()[0]});
}

TEST(BuildCells, BoxOutlineGivesOneCellBetweenTheEdgeMiddles)
{
    test::TestPage page;
    // A path given as one rectangle is taken as an outline, and its single cell is inset 2 points
    // on each side: 102 to 298 across, 52 to 198 down.
    page.AddPath({100, 50, 300, 200});
    DetectTables(page.Record());
    ASSERT_EQ(page.Tables().size(), 1u);
    EXPECT_EQ(test::Boxes(page.Tables()[0]->cells), (std::vector<Box>{{102, 52, 298, 198}}));
}

// Two cells side by side on one middle vertical; the left cell's top node
// lies `offset` points below the right cell's. Its top line is 10 points
// high so that it is not joined with the right one's.
TEST(BuildCells, NodesThreePointsApartShareARowFourDoNot)
{
    struct Case {
        int32_t offset;
        std::vector<Box> cells;
        const char* written;
    };
    // With offset 3 the left top node at y 3 is level with the right one at y 0, so both cells
    // share a row, left first, and WriteTable joins them with the tab; at 4 they are two rows, the
    // right one (top 0) first, so R and L are written on separate lines.
    const Case cases[] = {
        {3, {{0, 3, 100, 200}, {100, 0, 200, 200}}, "L\tR"},
        {4, {{100, 0, 200, 200}, {0, 4, 100, 200}}, "R\r\nL"},
    };
    for (const Case& c : cases) {
        test::TestPage page;
        page.AddPath({0, -10, 1, 201});
        page.AddPath({100, -10, 101, 201});
        page.AddPath({200, -10, 201, 201});
        // This line runs from offset - 5 to offset + 5, and the expected cell tops show its node
        // at the middle, y = offset.
        page.AddPath({0, c.offset - 5, 101, c.offset + 5});
        page.AddPath({100, 0, 201, 1});
        page.AddPath({0, 200, 201, 201});
        page.AddText("L", {40, 100, 60, 110});
        page.AddText("R", {140, 100, 160, 110});
        DetectTables(page.Record());
        ASSERT_EQ(page.Tables().size(), 1u);
        EXPECT_EQ(test::Boxes(page.Tables()[0]->cells), c.cells) << "offset " << c.offset;
        EXPECT_EQ(WriteTable(*page.Tables()[0], "\t"), c.written) << "offset " << c.offset;
    }
}

// By row, y values within 3 count as level and x decides; by column the roles swap. For {100, 0}
// against {0, 4}: by row 0 is above 4, giving -1; by column 100 is right of 0, giving 1.
TEST(CompareNodes, RowsAndColumnsWithinThree)
{
    struct Case {
        GridNode a, b;
        int byRow, byCol;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {100, 3, 0, 0}, -1, -1},
        {{0, 0, 0, 0}, {100, 4, 0, 0}, -1, -1},
        {{100, 0, 0, 0}, {0, 3, 0, 0}, 1, 1},
        {{100, 0, 0, 0}, {0, 4, 0, 0}, -1, 1},
        {{3, 100, 0, 0}, {0, 0, 0, 0}, 1, 1},
        {{3, 0, 0, 0}, {0, 100, 0, 0}, -1, -1},
        {{4, 0, 0, 0}, {0, 100, 0, 0}, -1, 1},
        {{2, 2, 0, 0}, {0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareByRow(&c.a, &c.b), c.byRow) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
        EXPECT_EQ(CompareByCol(&c.a, &c.b), c.byCol) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
        // A RulingLine compared by its x1 and y1 gives the same answers as a node at that point.
        const RulingLine a{c.a.x, c.a.y, 0, 0}, b{c.b.x, c.b.y, 0, 0};
        EXPECT_EQ(CompareByRow(&a, &b), c.byRow);
        EXPECT_EQ(CompareByCol(&a, &b), c.byCol);
    }
}

TEST(CornersMatch, EachCornerPairOnItsLine)
{
    const GridNode p{0, 0, 0, 0}, q{100, 0, 0, 1}, r{0, 50, 1, 0}, s{100, 50, 1, 1};
    struct Case {
        const char* name;
        GridNode p, q, r, s;
        bool match;
    };
    // Corners must also be level within 3: s moved to y 53 still matches, at 54 it does not; each
    // other case moves one corner onto another line.
    const Case cases[] = {
        {"all four", p, q, r, s, true},
        {"bottom corners 3 apart", p, q, r, {100, 53, 1, 1}, true},
        {"bottom corners 4 apart", p, q, r, {100, 54, 1, 1}, false},
        {"bottom corners on two lines", p, q, r, {100, 50, 2, 1}, false},
        {"left corners on two lines", p, q, {0, 50, 1, 2}, s, false},
        {"right corners on two lines", p, q, r, {100, 50, 1, 3}, false},
        {"top corners on two lines", p, {100, 0, 4, 1}, r, s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CornersMatch(c.p, c.q, c.r, c.s), c.match) << c.name;
}

}  // namespace
}  // namespace gridwise
