/*
 * Checks CloseOpenSides, which adds a vertical side where row rules run past a table's outer
 * verticals. Each case runs DetectTables twice on the same paths, once with open frames on and
 * once off, and compares the two: added sides must appear only with the option and only among
 * verticals, the page's own lines must match between the runs, and the cell count shows what the
 * sides add. The cases show that at least two rules must overhang by 7 points or more with their
 * ends within 3 points, and that a side is 3 points wide and spans from the first to the last such
 * rule.
 */
#include <gtest/gtest.h>

#include "detect_tables.h"
#include "open_sides.h"
#include "test_page.h"

namespace gridwise {
namespace {

using test::Box;
using test::H;
using test::V;

// Three row rules at y 100, 130 and 160 from left to right, and the inner
// verticals at x 150 and 250 between them.
std::vector<Box> Rows(int32_t left, int32_t right, int32_t top = 100)
{
    // The last rule lies at top + 60, so the inner verticals, reaching top + 61, cross all three.
    return {H(top, left, right), H(top + 30, left, right), H(top + 60, left, right)};
}
std::vector<Box> InnerColumns(int32_t top = 100)
{
    return {V(150, top, top + 61), V(250, top, top + 61)};
}

std::vector<Box> Join(std::initializer_list<std::vector<Box>> parts)
{
    std::vector<Box> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct ExpectedTable {
    std::vector<Box> addedSides;
    // cells is the cell count with open frames on, sides included.
    std::size_t cells;
};

struct SidesCase {
    const char* name;
    std::vector<Box> paths;
    std::vector<ExpectedTable> tables;
};

// Both runs pass false as the second option, so only openFrames differs between them.
void Detect(test::TestPage& page, const std::vector<Box>& paths, bool openFrames)
{
    for (const Box& path : paths)
        page.AddPath(path);
    ASSERT_EQ(DetectTables(page.Record(), TableOptions{openFrames, false}), 0);
}

// Keeps the lines whose addedSide flag matches, which splits added sides from the page's own
// lines.
std::vector<Box> LinesOf(const std::vector<RulingLine*>& lines, bool addedSide)
{
    std::vector<Box> boxes;
    for (const RulingLine* line : lines) {
        if (line->addedSide == addedSide)
            boxes.push_back(test::BoxOf(*line));
    }
    return boxes;
}

TEST(CloseOpenSides, AddsASideWhereTwoRulesOverhangTogether)
{
    // Worked example, open on both sides: rules from 50 to 350 overhang the verticals at 150 and
    // 250 by 100, so sides at 50..53 and 347..350 run from 100 to 161 and make three columns of
    // two rows, 6 cells instead of 2. Rules starting at 144 overhang only 6 and get no side; at
    // 143 the overhang is 7 and a side appears at 143..146.
    const SidesCase cases[] = {
        {"open on both sides", Join({Rows(50, 350), InnerColumns()}),
         {{{{50, 100, 53, 161}, {347, 100, 350, 161}}, 6}}},
        {"open on the left", Join({Rows(50, 251), InnerColumns()}), {{{{50, 100, 53, 161}}, 4}}},
        {"open on the right", Join({Rows(150, 350), InnerColumns()}), {{{{347, 100, 350, 161}}, 4}}},
        {"closed table", Join({Rows(50, 350), InnerColumns(), {V(50, 100, 161), V(349, 100, 161)}}),
         {{{}, 6}}},
        {"a single overhanging rule",
         {H(100, 50, 251), H(130, 150, 251), H(160, 150, 251), V(150, 100, 161), V(250, 100, 161)},
         {{{}, 2}}},
        {"overhang of 6", Join({Rows(144, 251), InnerColumns()}), {{{}, 2}}},
        {"overhang of 7", Join({Rows(143, 251), InnerColumns()}), {{{{143, 100, 146, 161}}, 4}}},
        {"overhanging ends 4 apart",
         {H(100, 50, 251), H(130, 54, 251), H(160, 150, 251), V(150, 100, 161), V(250, 100, 161)},
         {{{}, 2}}},
        // The side reaches from the first to the last rule that ends at it.
        {"overhanging ends 3 apart",
         {H(100, 50, 251), H(130, 53, 251), H(160, 150, 251), V(150, 100, 161), V(250, 100, 161)},
         {{{{50, 100, 53, 131}}, 3}}},
        {"a rule ending by the side without overhanging",
         {H(100, 143, 251), H(130, 143, 251), H(160, 146, 251), V(150, 100, 161), V(250, 100, 161)},
         {{{{143, 100, 146, 131}}, 3}}},
        {"two tables, the upper open, the lower closed",
         Join({Rows(50, 350), InnerColumns(), Rows(50, 350, 300), InnerColumns(300),
               {V(50, 300, 361), V(349, 300, 361)}}),
         {{{{50, 100, 53, 161}, {347, 100, 350, 161}}, 6}, {{}, 6}}},
    };
    for (const SidesCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestPage open, plain;
        Detect(open, c.paths, true);
        Detect(plain, c.paths, false);
        ASSERT_EQ(open.Tables().size(), c.tables.size());
        ASSERT_EQ(plain.Tables().size(), c.tables.size());
        for (std::size_t t = 0; t < c.tables.size(); ++t) {
            SCOPED_TRACE(t);
            const Table& withSides = *open.Tables()[t];
            const Table& without = *plain.Tables()[t];
            EXPECT_EQ(LinesOf(withSides.verticals, true), c.tables[t].addedSides);
            EXPECT_EQ(withSides.cells.size(), c.tables[t].cells);
            // The page's own lines stay as they are; none is ever marked.
            EXPECT_EQ(LinesOf(withSides.verticals, false), test::Boxes(without.verticals));
            EXPECT_EQ(test::Boxes(withSides.horizontals), test::Boxes(without.horizontals));
            EXPECT_TRUE(LinesOf(without.verticals, true).empty());
            EXPECT_TRUE(LinesOf(withSides.horizontals, true).empty());
            // Cells are compared only where no side was added, since a side changes the cells.
            if (c.tables[t].addedSides.empty()) {
                EXPECT_EQ(test::Boxes(withSides.cells), test::Boxes(without.cells));
            }
        }
    }
}

// The cells an added side gives take the texts that lie in them.
TEST(CloseOpenSides, TheOuterCellsTakeTheirTexts)
{
    test::TestPage page;
    page.AddText("A", {60, 110, 70, 120});
    page.AddText("B", {160, 110, 170, 120});
    page.AddText("C", {260, 110, 270, 120});
    Detect(page, Join({Rows(50, 350), InnerColumns()}), true);
    ASSERT_EQ(page.Tables().size(), 1u);
    const Table& table = *page.Tables()[0];
    // The box runs between the added sides, 51 to 348, not between the rules' ends at 50 and 350.
    EXPECT_EQ((Box{table.x1, table.y1, table.x2, table.y2}), (Box{51, 100, 348, 160}));
    ASSERT_EQ(table.cells.size(), 6u);
    // The first three cells are the top row left to right; "A" falls in the cell that the left
    // side closes.
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(table.cells[k]->texts.size(), 1u);
        EXPECT_EQ(table.cells[k]->texts[0], page.Texts()[k]);
    }
}

// Rules that overhang but have no vertical to overhang are not a table
// with open sides.
TEST(CloseOpenSides, ATableWithoutVerticalsIsLeftAlone)
{
    // Two overhanging rules with no vertical between them: with nothing to overhang, no side is
    // added.
    std::vector<Table*> tables{new Table};
    for (int32_t y : {100, 130})
        tables[0]->horizontals.push_back(new RulingLine{50, y, 350, y + 1});
    CloseOpenSides(tables);
    EXPECT_TRUE(tables[0]->verticals.empty());
    ReleaseTables(tables);
}

}  // namespace
}  // namespace gridwise
