/*
 * Tests where text lands relative to boxes, lines and cells. PointVsBox classifies a point against
 * a box. TextCentre gives the point used for a run, and CompareTextPos orders runs into lines and
 * then left to right. The placing tests build grids from paths on a TestPage, run DetectTables,
 * and check which cells of which tables got each text. AddGrid supplies the common 2 by 2 grid.
 */
#include <gtest/gtest.h>

#include "detect_tables.h"
#include "list_sort.h"
#include "test_page.h"
#include "text_placement.h"

namespace gridwise {
namespace {

using test::Box;

TEST(PointVsBox, VerticalTestsFirstEdgesInside)
{
    struct Case {
        const char* name;
        int32_t x, y;
        Box box;
        int code;
    };
    // Vertical position is tested first, so a point both above and to the left is kAbove. Edges
    // and corners count as inside. An inverted box is treated like the same box with its corners
    // swapped.
    const Case cases[] = {
        {"inside", 50, 50, {0, 0, 100, 100}, kInside},
        {"above", 50, -1, {0, 0, 100, 100}, kAbove},
        {"below", 50, 101, {0, 0, 100, 100}, kBelow},
        {"left", -1, 50, {0, 0, 100, 100}, kLeftOf},
        {"right", 101, 50, {0, 0, 100, 100}, kRightOf},
        {"above and left is above", -5, -5, {0, 0, 100, 100}, kAbove},
        {"below and right is below", 105, 105, {0, 0, 100, 100}, kBelow},
        {"on the top edge", 50, 0, {0, 0, 100, 100}, kInside},
        {"on the right edge", 100, 50, {0, 0, 100, 100}, kInside},
        {"on a corner", 100, 100, {0, 0, 100, 100}, kInside},
        {"inverted box", 50, 50, {100, 100, 0, 0}, kInside},
        {"above an inverted box", 50, -1, {100, 100, 0, 0}, kAbove},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointVsBox(c.x, c.y, c.box.x1, c.box.y1, c.box.x2, c.box.y2), c.code) << c.name;
}

TEST(TextCentre, HalfSumsTruncateTowardZero)
{
    struct Case {
        Box box;
        int32_t x, y;
    };
    // The centre is each half sum truncated toward zero. For example, (-15 + -10) / 2 = -12.5
    // gives -12, and (-3 + 0) / 2 gives -1. The last case checks that the result stays right even
    // though the plain sum of 2147483600 and 2147483640 would not fit in int32.
    const Case cases[] = {
        {{10, 100, 15, 111}, 12, 105},
        {{-15, -111, -10, -100}, -12, -105},
        {{-3, 0, 0, 0}, -1, 0},
        {{2147483600, 0, 2147483640, 0}, 2147483620, 0},
    };
    for (const Case& c : cases) {
        TextRecord text{};
        text.x1 = c.box.x1;
        text.y1 = c.box.y1;
        text.x2 = c.box.x2;
        text.y2 = c.box.y2;
        EXPECT_EQ(TextCentre(text).x, c.x) << c.box;
        EXPECT_EQ(TextCentre(text).y, c.y) << c.box;
    }
}

TEST(CompareTextPos, LinesThreePointsDeepThenLeftToRight)
{
    // "left" (top 103) and "right" (top 100) are 3 apart and share a line, so they are ordered by
    // x. "late" (top 104) is 4 below "right" and comes after it. "top" at 96 comes first.
    test::TestPage page;
    const TextRecord* late = page.AddText("late", {50, 104, 60, 110});
    const TextRecord* right = page.AddText("right", {50, 100, 60, 110});
    const TextRecord* left = page.AddText("left", {10, 103, 20, 110});
    page.AddText("top", {90, 96, 99, 100});
    EXPECT_EQ(CompareTextPos(right, left), 1);
    EXPECT_EQ(CompareTextPos(left, right), -1);
    EXPECT_EQ(CompareTextPos(right, late), -1);
    EXPECT_EQ(CompareTextPos(right, right), 0);
    SortList(page.Texts(), CompareTextPos);
    std::vector<std::string> order;
    for (const TextRecord* text : page.Texts())
        order.push_back(text->text);
    EXPECT_EQ(order, (std::vector<std::string>{"top", "left", "right", "late"}));
}

// A 2 x 2 grid from (0, 0) to (200, 200) with lines through 100; cells in
// order: upper left, upper right, lower left, lower right.
void AddGrid(test::TestPage& page)
{
    // Each value adds one vertical and one horizontal, each one point thick and spanning 0 to 201.
    for (int32_t at : {0, 100, 200}) {
        page.AddPath({at, 0, at + 1, 201});
        page.AddPath({0, at, 201, at + 1});
    }
}

TEST(PlaceTexts, EachTextInTheFirstCellHoldingItsCentre)
{
    struct Case {
        const char* name;
        Box text;
        int cell;  // -1: in no cell
    };
    // The text's centre decides the cell, and a centre on a shared edge goes to the first cell in
    // order. For example, {90, 40, 110, 60} centres at (100, 50) between cells 0 and 1 and goes to
    // 0. {-10, 140, 10, 160} centres at (0, 150), on the left edge of cell 2, while {-12, ...}
    // centres at x -1 and lands nowhere.
    const Case cases[] = {
        {"inside the lower right", {140, 140, 160, 160}, 3},
        {"on the edge between the upper cells", {90, 40, 110, 60}, 0},
        {"on the edge between the left cells", {40, 90, 60, 110}, 0},
        {"on the crossing of the inner lines", {90, 90, 110, 110}, 0},
        {"on the right edge of the lower right", {190, 140, 210, 160}, 3},
        {"on the table's left edge", {-10, 140, 10, 160}, 2},
        {"just outside the table", {-12, 140, 10, 160}, -1},
        {"above the table", {40, -30, 60, -10}, -1},
    };
    for (const Case& c : cases) {
        test::TestPage page;
        AddGrid(page);
        TextRecord* text = page.AddText(c.name, c.text);
        DetectTables(page.Record());
        ASSERT_EQ(page.Tables().size(), 1u);
        const auto& cells = page.Tables()[0]->cells;
        ASSERT_EQ(cells.size(), 4u);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // Only the expected cell may hold the text. A cell index of -1 means every cell stays
            // empty.
            const bool holds = int(k) == c.cell;
            EXPECT_EQ(cells[k]->texts, holds ? std::vector<TextRecord*>{text} : std::vector<TextRecord*>{})
                << c.name << ", cell " << k;
        }
    }
}

TEST(PlaceTexts, CellsKeepTheSortedTextOrder)
{
    test::TestPage page;
    AddGrid(page);
    // The texts are added out of order and sorted before detection, so "first" (y 10) comes ahead
    // of "second" (y 30). The cell must keep that sorted order.
    page.AddText("second", {50, 30, 60, 40});
    page.AddText("first", {10, 10, 20, 20});
    page.AddText("third", {10, 50, 20, 60});
    SortList(page.Texts(), CompareTextPos);
    DetectTables(page.Record());
    const auto& cells = page.Tables()[0]->cells;
    std::vector<std::string> texts;
    for (const TextRecord* text : cells[0]->texts)
        texts.push_back(text->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(PlaceTexts, TextInTheTableBoxButInNoCell)
{
    // The lower right corner of the grid is not closed.
    test::TestPage page;
    page.AddPath({0, 0, 1, 201});
    page.AddPath({100, 0, 101, 201});
    // The right vertical stops at y 101 and the bottom line stops at x 101, so the lower right
    // square is not closed and the table has only three cells.
    page.AddPath({200, 0, 201, 101});
    page.AddPath({0, 0, 201, 1});
    page.AddPath({0, 100, 201, 101});
    page.AddPath({0, 200, 101, 201});
    const TextRecord* text = page.AddText("corner", {140, 140, 160, 160});
    DetectTables(page.Record());
    ASSERT_EQ(page.Tables().size(), 1u);
    const Table& table = *page.Tables()[0];
    EXPECT_EQ(TextVsTable(*text, table), kInside);
    ASSERT_EQ(table.cells.size(), 3u);
    for (const Cell* cell : table.cells) {
        EXPECT_NE(TextVsCell(*text, *cell), kInside);
        EXPECT_TRUE(cell->texts.empty());
    }
}

TEST(PlaceTexts, TextInTwoTablesGoesIntoACellOfEach)
{
    test::TestPage page;
    // Two nested boxes that never touch become separate tables, each with one cell holding the
    // centre (50, 50). The text then goes into a cell of each. The horizontal at y 300 is a table
    // of its own with no cells.
    page.AddPath({0, 0, 100, 100});
    page.AddPath({20, 20, 80, 80});
    page.AddPath({0, 300, 300, 301});
    TextRecord* text = page.AddText("both", {40, 40, 60, 60});
    DetectTables(page.Record());
    ASSERT_EQ(page.Tables().size(), 3u);
    EXPECT_EQ(page.Tables()[0]->cells.at(0)->texts, std::vector<TextRecord*>{text});
    EXPECT_EQ(page.Tables()[1]->cells.at(0)->texts, std::vector<TextRecord*>{text});
    EXPECT_TRUE(page.Tables()[2]->cells.empty()) << "a lone rule has no cells";
}

TEST(DetectTables, PageWithoutPathsOrTextsGetsNoTables)
{
    test::TestPage page;
    page.AddText("alone", {0, 0, 10, 10});
    // The only path has paint 0. Detection makes no table and still returns 0.
    page.AddPath({0, 50, 100, 60}, 0);
    EXPECT_EQ(DetectTables(page.Record()), 0);
    EXPECT_TRUE(page.Tables().empty());
}

}  // namespace
}  // namespace gridwise
