/*
 * Checks how path boxes become ruling lines: SplitPaths sorts painted boxes into verticals and
 * horizontals or breaks them into edges, MergeHLines and MergeVLines join pieces, and
 * CompareVLines and CompareHLines order lines. Every case allocates its lines and frees them with
 * FreeLines before the next case.
 */
#include <gtest/gtest.h>

#include "ruling_lines.h"
#include "test_page.h"

namespace gridwise {
namespace {

using test::Box;
using test::Boxes;

// The cases show the split rules: unpainted boxes are dropped, a box up to 10 wide is a vertical,
// one up to 10 high (a square included) is a horizontal, and a larger box gives four edges 4
// points thick. Lines are sorted by column within 4, then top to bottom: 104 at y 0 comes before
// 100 at y 60, but 95 is 5 away and stands in a column of its own.
struct SplitCase {
    const char* name;
    std::vector<std::pair<Box, int32_t>> paths;  // box, paint
    std::vector<Box> verticals;
    std::vector<Box> horizontals;
};

TEST(SplitPaths, ClassifiesAndSortsPaths)
{
    const SplitCase cases[] = {
        {"unpainted path", {{{100, 0, 110, 300}, 0}}, {}, {}},
        {"10 wide is a vertical line", {{{100, 0, 110, 300}, 1}}, {{100, 0, 110, 300}}, {}},
        {"11 wide is a rectangle",
         {{{100, 0, 111, 300}, 2}},
         {{100, 0, 104, 300}, {107, 0, 111, 300}},
         {{100, 0, 111, 4}, {100, 296, 111, 300}}},
        {"a square is horizontal", {{{0, 0, 5, 5}, 1}}, {}, {{0, 0, 5, 5}}},
        {"10 high is a horizontal line", {{{0, 40, 300, 50}, 3}}, {}, {{0, 40, 300, 50}}},
        {"any large box gives its edges",
         {{{10, 20, 60, 70}, 1}},
         {{10, 20, 14, 70}, {56, 20, 60, 70}},
         {{10, 20, 60, 24}, {10, 66, 60, 70}}},
        {"columns within 4, then top to bottom",
         {{{200, 0, 201, 50}, 1}, {{100, 60, 101, 90}, 1}, {{104, 0, 105, 50}, 1}, {{95, 0, 96, 50}, 1}},
         {{95, 0, 96, 50}, {104, 0, 105, 50}, {100, 60, 101, 90}, {200, 0, 201, 50}},
         {}},
        {"rows within 4, then left to right",
         {{{50, 10, 90, 11}, 1}, {{0, 14, 40, 15}, 1}, {{0, 0, 40, 1}, 1}},
         {},
         {{0, 0, 40, 1}, {0, 14, 40, 15}, {50, 10, 90, 11}}},
        {"four thin lines of a frame",
         {{{100, 50, 101, 200}, 1}, {{299, 50, 300, 200}, 1}, {{100, 50, 300, 51}, 1}, {{100, 199, 300, 200}, 1}},
         {{100, 50, 101, 200}, {299, 50, 300, 200}},
         {{100, 50, 300, 51}, {100, 199, 300, 200}}},
        {"the same frame as one box",
         {{{100, 50, 300, 200}, 1}},
         {{100, 50, 104, 200}, {296, 50, 300, 200}},
         {{100, 50, 300, 54}, {100, 196, 300, 200}}},
    };
    for (const SplitCase& c : cases) {
        test::TestPage page;
        for (const auto& [box, paint] : c.paths)
            page.AddPath(box, paint);
        std::vector<RulingLine*> verticals, horizontals;
        // SplitPaths returns 0 in every one of these cases.
        EXPECT_EQ(SplitPaths(page.Paths(), verticals, horizontals), 0);
        EXPECT_EQ(Boxes(verticals), c.verticals) << c.name;
        EXPECT_EQ(Boxes(horizontals), c.horizontals) << c.name;
        test::FreeLines(verticals);
        test::FreeLines(horizontals);
    }
}

// Each case gives horizontal pieces in sorted order and the lines expected once they are joined.
struct MergeCase {
    const char* name;
    std::vector<Box> sorted;  // horizontal lines in sorted order
    std::vector<Box> joined;
};

// The cases show the join rules: a gap of 2 joins and 3 separates; tops may step by 4 at a time
// along a chain, while 5 apart at top or bottom separates. Gaps count from the furthest end
// reached so far. A lone 3 by 3 piece is dropped, a 5 by 5 is kept, and short pieces that join are
// kept.
const MergeCase kMergeCases[] = {
    {"gap of 2 joins", {{0, 100, 100, 101}, {102, 100, 200, 101}}, {{0, 100, 200, 101}}},
    {"gap of 3 separates",
     {{0, 100, 100, 101}, {103, 100, 200, 101}},
     {{0, 100, 100, 101}, {103, 100, 200, 101}}},
    {"overlapping pieces join", {{0, 100, 100, 101}, {60, 101, 200, 102}}, {{0, 100, 200, 101}}},
    {"chain of rows each within 4 of the next",
     {{0, 100, 50, 101}, {50, 104, 100, 105}, {100, 108, 150, 109}, {150, 112, 200, 113}},
     {{0, 100, 200, 101}}},
    {"top 5 apart separates", {{0, 100, 100, 101}, {100, 105, 200, 106}}, {{0, 100, 100, 101}, {100, 105, 200, 106}}},
    {"bottom 5 apart separates",
     {{0, 100, 100, 101}, {50, 100, 150, 106}},
     {{0, 100, 100, 101}, {50, 100, 150, 106}}},
    {"a piece inside its predecessor keeps the long end",
     {{0, 100, 500, 101}, {100, 100, 200, 101}},
     {{0, 100, 500, 101}}},
    {"a piece after an inner piece joins at the furthest end",
     {{0, 100, 500, 101}, {100, 100, 200, 101}, {450, 100, 600, 101}},
     {{0, 100, 600, 101}}},
    {"gap measured from the furthest end",
     {{0, 100, 500, 101}, {100, 100, 200, 101}, {503, 100, 600, 101}},
     {{0, 100, 500, 101}, {503, 100, 600, 101}}},
    {"one line stays", {{10, 10, 90, 11}}, {{10, 10, 90, 11}}},
    {"3 by 3 is dropped", {{0, 0, 3, 3}}, {}},
    {"5 by 5 stays", {{0, 0, 5, 5}}, {{0, 0, 5, 5}}},
    {"short pieces joined into a longer line stay", {{0, 0, 2, 2}, {4, 0, 6, 2}}, {{0, 0, 6, 2}}},
    {"empty list", {}, {}},
};

// The lines are heap-allocated; the caller frees them with FreeLines.
std::vector<RulingLine*> NewLines(const std::vector<Box>& boxes)
{
    std::vector<RulingLine*> lines;
    for (const Box& box : boxes)
        lines.push_back(new RulingLine{box.x1, box.y1, box.x2, box.y2});
    return lines;
}

Box Transposed(const Box& box)
{
    // Swapping x with y turns a horizontal case into the same case for verticals.
    return {box.y1, box.x1, box.y2, box.x2};
}

std::vector<Box> Transposed(const std::vector<Box>& boxes)
{
    std::vector<Box> result;
    for (const Box& box : boxes)
        result.push_back(Transposed(box));
    return result;
}

TEST(MergeLines, JoinsHorizontalPieces)
{
    for (const MergeCase& c : kMergeCases) {
        std::vector<RulingLine*> lines = NewLines(c.sorted);
        EXPECT_EQ(MergeHLines(lines), 0);
        EXPECT_EQ(Boxes(lines), c.joined) << c.name;
        test::FreeLines(lines);
    }
}

// The same cases with x and y exchanged: verticals join the same way.
TEST(MergeLines, JoinsVerticalPiecesAlike)
{
    for (const MergeCase& c : kMergeCases) {
        std::vector<RulingLine*> lines = NewLines(Transposed(c.sorted));
        EXPECT_EQ(MergeVLines(lines), 0);
        EXPECT_EQ(Boxes(lines), Transposed(c.joined)) << c.name;
        test::FreeLines(lines);
    }
}

TEST(CompareLines, ColumnsAndRowsWithinFour)
{
    struct Case {
        RulingLine a, b;
        int vertical, horizontal;
    };
    const Case cases[] = {
        {{0, 0, 1, 10}, {4, 0, 5, 10}, 0, -1},
        {{0, 0, 1, 10}, {5, 0, 6, 10}, -1, -1},
        {{0, 5, 1, 10}, {3, 0, 4, 10}, 1, 1},
        {{0, 0, 1, 10}, {0, 0, 1, 12}, -1, 0},
        {{8, 0, 9, 10}, {0, 0, 1, 10}, 1, 1},
        {{0, 0, 1, 10}, {0, 0, 1, 10}, 0, 0},
    };
    for (const Case& c : cases) {
        // For verticals, 0 means the same column within 4 and the same ends. x 0 against 5 gives
        // -1, x 0 against 3 with tops 5 and 0 gives 1, and equal tops with bottoms 10 and 12 give
        // -1.
        EXPECT_EQ(CompareVLines(&c.a, &c.b), c.vertical) << test::BoxOf(c.a) << test::BoxOf(c.b);
        EXPECT_EQ(CompareHLines(&c.a, &c.b), c.horizontal) << test::BoxOf(c.a) << test::BoxOf(c.b);
    }
}

}  // namespace
}  // namespace gridwise
