// The steps of the white-space table search, each on hand-built pages.
#include <gtest/gtest.h>

#include "detect_tables.h"
#include "list_sort.h"
#include "test_page.h"
#include "whitespace_areas.h"
#include "whitespace_candidates.h"
#include "whitespace_columns.h"
#include "whitespace_lines.h"
#include "whitespace_rejection.h"
#include "whitespace_rows.h"

namespace gridwise {
namespace {

using test::Box;

// A page laid out from a drawing, its ruled tables found, and the search's
// steps up to the blocks.
struct Searched {
    test::TestPage page;
    Candidates candidates;
    std::vector<TextLine> lines;
    std::vector<Block> blocks;

    explicit Searched(const std::vector<std::string>& drawing, int32_t top = 100)
    {
        page.LayOut(drawing, top);
        Search();
    }
    void Search()
    {
        // Texts are sorted by position before DetectTables runs, and DetectTables runs before
        // FindCandidates, so that runs and rules inside ruled tables are already claimed and stay
        // out of the candidates, as the first test checks. Calling Search again after adding paths
        // replaces the candidates, lines and blocks from the earlier call.
        SortList(page.Texts(), CompareTextPos);
        DetectTables(page.Record());
        candidates = FindCandidates(page.Record());
        lines = GroupLines(candidates.runs);
        blocks = FindBlocks(lines, candidates);
    }
    // Each block's first and last are indices into lines, not into the drawing. Drawing rows that
    // hold no text, or only a dashed rule, get no index, so they never appear in a span.
    std::vector<std::pair<std::size_t, std::size_t>> Spans() const
    {
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        for (const Block& block : blocks)
            spans.push_back({block.first, block.last});
        return spans;
    }
};

// Four rows of three right-aligned columns, so twelve runs in all. Several tests below reuse it,
// and its two corridors come out as 35..85 and 100..130.
const std::vector<std::string> kPrices = {
    "Item             Qty       Price",
    "Bolts             12        0.40",
    "Nuts             140       12.00",
    "Washers            8      110.25",
};

// Only painted, thin, long strokes outside ruled tables become hints. Touching pieces of one rule
// merge into a single hint, and runs inside a ruled table are not candidates.
TEST(WhitespaceCandidates, HintsAreThinLongStrokesOutsideRuledTables)
{
    test::TestPage page;
    // 1 thick and 190 long, so it is a horizontal hint.
    page.AddPath({10, 10, 200, 11});      // a rule: a hint
    page.AddPath({10, 20, 200, 24});      // 4 thick: no hint
    page.AddPath({10, 30, 20, 31});       // 10 long: no hint
    page.AddPath({10, 40, 11, 100});      // a vertical hint
    // The second argument 0 leaves the stroke unpainted, so it gives no hint even though its shape
    // qualifies.
    page.AddPath({10, 110, 200, 111}, 0); // not painted
    page.AddPath({10, 120, 60, 121});     // two pieces of one rule
    page.AddPath({61, 120, 200, 121});
    // A ruled 2 x 2 table: its rules and its runs are not candidates.
    page.AddPath({300, 300, 500, 360});
    page.AddPath({399, 300, 401, 360});
    page.AddPath({300, 329, 500, 331});
    page.AddText("inside", {310, 305, 340, 315});
    page.AddText("outside", {310, 400, 340, 410});
    SortList(page.Texts(), CompareTextPos);
    DetectTables(page.Record());
    // DetectTables has already recorded the ruled table, so FindCandidates can leave out its
    // strokes and its run "inside".
    const Candidates found = FindCandidates(page.Record());

    std::vector<Box> horizontals, verticals;
    for (const Hint& hint : found.hints.horizontals)
        horizontals.push_back({hint.x1, hint.y1, hint.x2, hint.y2});
    for (const Hint& hint : found.hints.verticals)
        verticals.push_back({hint.x1, hint.y1, hint.x2, hint.y2});
    // The hints come out in order of height. The two pieces at 120 appear once, spanning 10..200.
    EXPECT_EQ(horizontals, (std::vector<Box>{{10, 10, 200, 11}, {10, 120, 200, 121}}));
    EXPECT_EQ(verticals, (std::vector<Box>{{10, 40, 11, 100}}));
    ASSERT_EQ(found.runs.size(), 1u);
    EXPECT_STREQ(found.runs.front()->text, "outside");
    EXPECT_TRUE(found.weakTables.empty());
    // The ruled table is counted in ruledBoxes and not in weakTables.
    EXPECT_EQ(found.ruledBoxes.size(), 1u);
}

// Rules under the heads of two tables side by side lie a point apart in
// height, so the right one can sort first: it joins the left one only
// when they touch, and a join keeps both ends.
TEST(WhitespaceCandidates, LevelHintPiecesJoinOnlyWhereTheyTouch)
{
    // pieces is the input to JoinHintPieces, and joined is the expected result after joining, in
    // order.
    struct Case {
        const char* name;
        std::vector<Hint> pieces;
        std::vector<Box> joined;
    };
    // First case: 300 and 313 leave a gap, so both pieces stay, and the higher one (94) comes
    // first. Second case: 300 and 301 touch, so they merge into 56..556, from the lower top 94 to
    // the higher bottom 96. Last case: the heights differ by two points, so the pieces stay apart
    // even though they touch end to end.
    const Case cases[] = {
        {"two rules 13 apart, the right one a point higher",
         {{56, 95, 300, 96}, {313, 94, 556, 95}},
         {{313, 94, 556, 95}, {56, 95, 300, 96}}},
        {"two touching pieces, the right one a point higher",
         {{56, 95, 300, 96}, {301, 94, 556, 95}},
         {{56, 94, 556, 96}}},
        {"two touching pieces at one height", {{10, 120, 60, 121}, {61, 120, 200, 121}}, {{10, 120, 200, 121}}},
        {"two rules two points apart in height", {{10, 120, 60, 121}, {61, 122, 200, 123}},
         {{10, 120, 60, 121}, {61, 122, 200, 123}}},
    };
    for (const Case& c : cases) {
        // JoinHintPieces works in place, so each case works on a copy of its pieces.
        std::vector<Hint> hints = c.pieces;
        JoinHintPieces(hints);
        std::vector<Box> joined;
        for (const Hint& hint : hints)
            joined.push_back({hint.x1, hint.y1, hint.x2, hint.y2});
        EXPECT_EQ(joined, c.joined) << c.name;
    }
}

// The two bands 98..122 and 122..147 share an edge and cover the rows laid out from 100, forming
// one column of cells. Such a table counts as weak: its runs remain candidates, and the
// white-space block still covers all four lines.
TEST(WhitespaceCandidates, ASingleColumnOfCellsIsWeak)
{
    // Shaded bands drawn as boxes make one column of cells around rows
    // that are laid out by white space.
    Searched searched(kPrices);
    // The constructor has already run the search without the bands, so Search has to be called
    // again once they are added.
    searched.page.AddPath({-5, 98, 170, 122});
    searched.page.AddPath({-5, 122, 170, 147});
    searched.Search();
    EXPECT_EQ(searched.candidates.weakTables.size(), 1u);
    // 12 is 4 lines of 3 runs each, so the weak table removes none of them.
    EXPECT_EQ(searched.candidates.runs.size(), 12u);
    EXPECT_EQ(searched.Spans(), (std::vector<std::pair<std::size_t, std::size_t>>{{0, 3}}));
}

// A run joins a line when at least half of its own height overlaps it. "note" overlaps 3 of its 6
// points and joins. "below" overlaps 3 of its 10 points and starts a new line.
TEST(WhitespaceLines, RunsOverlappingByHalfShareALine)
{
    test::TestPage page;
    page.AddText("right", {100, 50, 130, 60});
    page.AddText("left", {10, 51, 40, 61});
    page.AddText("note", {41, 47, 45, 53});   // a superscript: 3 of its 6 overlap
    page.AddText("below", {10, 57, 40, 67}); // 3 of 10 overlap: a line of its own
    // "right" comes before "left" here, so the expected order inside the line shows that
    // GroupLines sorts each line's runs from left to right.
    std::vector<TextRecord*> runs = page.Texts();
    const std::vector<TextLine> lines = GroupLines(runs);
    ASSERT_EQ(lines.size(), 2u);
    std::vector<std::string> first;
    for (const TextRecord* run : lines[0].runs)
        first.push_back(run->text);
    EXPECT_EQ(first, (std::vector<std::string>{"left", "note", "right"}));
    // The line's box is the union of its runs: the superscript raises the top to 47, and "left"
    // sets the bottom at 61 and the left edge at 10.
    EXPECT_EQ((Box{lines[0].left, lines[0].top, lines[0].right, lines[0].bottom}), (Box{10, 47, 130, 61}));
    EXPECT_STREQ(lines[1].runs.front()->text, "below");
}

// The title case has five lines and is crossed in one, so the corridors stay. In the three-line
// case one crossing line is enough to close them. Gaps with text on only one side never make a
// corridor.
TEST(WhitespaceAreas, CorridorsSurviveAFewCrossingLines)
{
    struct Case {
        const char* name;
        std::vector<std::string> drawing;
        std::vector<Corridor> corridors;
    };
    const Case cases[] = {
        {"aligned columns", kPrices, {{35, 85}, {100, 130}}},
        {"a title crosses one of five lines",
         {"Items and their quantities", kPrices[1], kPrices[2], kPrices[3], "Screws            30        1.10"},
         {{35, 85}, {100, 135}}},
        {"crossed in one of three lines the corridors close",
         {"Items and their quantities", kPrices[1], kPrices[2]},
         {}},
        {"text on one side only is no corridor", {"Item", "Bolts", "Nuts         12"}, {}},
    };
    for (const Case& c : cases) {
        Searched searched(c.drawing);
        // FindCorridors takes an inclusive range of line indices, so the last index is size() - 1.
        // MinGap is computed from the same lines.
        const std::vector<Corridor> corridors =
            FindCorridors(searched.lines, 0, searched.lines.size() - 1, MinGap(searched.lines));
        std::vector<Box> got, want;
        // Corridors are compared as boxes with zero heights, so only their left and right edges
        // count.
        for (const Corridor& corridor : corridors)
            got.push_back({corridor.x1, 0, corridor.x2, 0});
        for (const Corridor& corridor : c.corridors)
            want.push_back({corridor.x1, 0, corridor.x2, 0});
        EXPECT_EQ(got, want) << c.name;
    }
}

// bodyFirst is the index of the first body line in the first block. bracketed is whether that
// block lies between hint rules.
TEST(WhitespaceAreas, BlocksStopAtGapsRulesAndProseAndSnapToHints)
{
    using Spans = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        const char* name;
        std::vector<std::string> drawing;
        Spans spans;
        std::size_t bodyFirst;  // of the first block
        bool bracketed;
    };
    const Case cases[] = {
        {"one table", kPrices, {{0, 3}}, 0, false},
        {"a paragraph after the table is left out",
         {kPrices[0], kPrices[1], kPrices[2], kPrices[3], "The prices are valid until the end of May and exclude tax."},
         {{0, 3}},
         0,
         false},
        {"a large gap splits", {kPrices[0], kPrices[1], "", "", kPrices[2], kPrices[3]}, {{0, 1}, {2, 3}}, 0, false},
        {"a rule across both lines splits",
         {kPrices[0], kPrices[1], "---------------------------------", kPrices[2], kPrices[3]},
         {{0, 1}, {2, 3}},
         0,
         false},
        {"a header between two similar rules joins the body",
         {"---------------------------------", kPrices[0], "---------------------------------", kPrices[1],
          kPrices[2], kPrices[3], "---------------------------------"},
         {{0, 3}},
         1,
         true},
        {"a totals row between rules below the body joins",
         {"---------------------------------", kPrices[0], kPrices[1], kPrices[2], kPrices[3],
          "---------------------------------", "Total            160      122.65",
          "---------------------------------"},
         {{0, 4}},
         0,
         true},
        {"a note between rules below the body stays out",
         {"---------------------------------", kPrices[0], kPrices[1], kPrices[2], kPrices[3],
          "---------------------------------", "Prices exclude tax and delivery.",
          "---------------------------------"},
         {{0, 3}},
         0,
         true},
        {"rules under every row keep the rows together",
         {"---------------------------------", kPrices[0], "---------------------------------", kPrices[1],
          "---------------------------------", kPrices[2], "---------------------------------", kPrices[3],
          "---------------------------------", "Screws            30        1.10",
          "---------------------------------"},
         {{0, 4}},
         0,
         true},
    };
    for (const Case& c : cases) {
        const Searched searched(c.drawing);
        // ASSERT rather than EXPECT, because the next two lines read the first block and would
        // fail without one.
        ASSERT_EQ(searched.Spans(), c.spans) << c.name;
        EXPECT_EQ(searched.blocks.front().bodyFirst, c.bodyFirst) << c.name;
        EXPECT_EQ(searched.blocks.front().bracketed, c.bracketed) << c.name;
    }
}

// top places each drawing on the page, and the running header is laid out near the top at 20. With
// a single corridor, a numeric right side makes a table while words on the right are too small.
// The colons, the list markers and the flow of prose each give their own reason.
TEST(WhitespaceRejection, TextThatIsNoTableSaysWhy)
{
    struct Case {
        const char* name;
        std::vector<std::string> drawing;
        int32_t top;
        Rejection why;
    };
    const Case cases[] = {
        {"a table", kPrices, 100, Rejection::kNone},
        {"two lines without hints", {kPrices[0], kPrices[1]}, 100, Rejection::kTooSmall},
        {"one corridor, words on its right", {"Name     Anna", "City     Lyon", "Code     Alpha"}, 100,
         Rejection::kTooSmall},
        {"one corridor, numbers on its right", {"Rooms      12", "Staff      40", "Desks      38"}, 100,
         Rejection::kNone},
        {"key-value lines", {"Rooms:     12", "Staff:     40", "Desks:     38"}, 100, Rejection::kKeyValue},
        {"a numbered list", {"1.     12 bolts", "2.     40 nuts", "3.     38 screws"}, 100, Rejection::kList},
        {"a bulleted list", {"\u2022     12 bolts", "\u2022     40 nuts", "\u2022     38 screws"}, 100,
         Rejection::kList},
        {"two-column text",
         {"Committee members 2 and 3 met on the 4th of     May and agreed on 12 points for the 2nd year",
          "June to review the 2 budgets for the 3 years    and 4 reserves at their present 5 levels so",
          "until the 7 audits are complete in 8 spring     that 9 boards can decide on 10 new plans."},
         100,
         Rejection::kTwoColumnText},
        {"three columns of prose",
         {"The committee met on a     Tuesday to review the     budget for the coming",
          "year and agreed that the   reserve should be kept    at its present level",
          "until the audit of the     accounts is complete in   the spring of next year",
          "so that the board can      decide on the new plan    for the five schools."},
         100,
         Rejection::kProse},
        {"a paragraph beside margin notes",
         {"The committee met on Tuesday to review the budget     p. 12",
          "for the coming year and agreed that the reserve",
          "should be kept at its present level until the audit   p. 14",
          "is complete in the spring of next year so that the"},
         100,
         Rejection::kProse},
        {"a running header",
         {"-------------------------------------------", "Annual report 2023                    Page 4",
          "Finances and staff                  Chapter 2", "-------------------------------------------"},
         20,
         Rejection::kRunningHeader},
    };
    for (const Case& c : cases) {
        Searched searched(c.drawing, c.top);
        // Every case has to produce exactly one block so that RejectionOf judges that block. It
        // also receives the page record alongside the block and lines.
        ASSERT_EQ(searched.blocks.size(), 1u) << c.name;
        EXPECT_EQ(RejectionOf(searched.blocks.front(), searched.lines, searched.page.Record()), c.why) << c.name;
    }
}

// Without hints the separators are 95 and 155. A vertical hint at 150 that spans the block's
// height (90..160) moves the second separator onto it. A hint at 110 lying at 300..400, below the
// block, changes nothing.
TEST(WhitespaceColumns, SeparatorsAvoidHeaderRunsAndFollowVerticalHints)
{
    // "Total" sits in the corridor the body leaves between the names and
    // the numbers; the separator goes into the white part that is left.
    Searched searched({"Name                 Total        Share",
                       "Jammu and Kashmir       12.5          3",
                       "Goa                      1.2          1",
                       "Kerala                  29.0         10",
                       "Assam                   12.7          4"});
    ASSERT_EQ(searched.blocks.size(), 1u);
    const Block& block = searched.blocks.front();
    // The same minimum gap is used for both calls, so only the hints differ between them.
    const int64_t minGap = MinGap(searched.lines);
    EXPECT_EQ(ColumnSeparators(block, searched.lines, {}, minGap), (std::vector<int32_t>{95, 155}));
    const std::vector<Hint> verticals = {{150, 90, 151, 160}, {110, 300, 111, 400}};
    EXPECT_EQ(ColumnSeparators(block, searched.lines, verticals, minGap), (std::vector<int32_t>{95, 150}));
}

// kinds has one entry per planned row, not per line. stackedLines counts the lines of the first
// row as last - first + 1: in the third case the two header lines between rules make one header
// row of 2 lines, so four text lines give three rows.
TEST(WhitespaceRows, SectionRowsHeaderRowsAndStackedHeaders)
{
    struct Case {
        const char* name;
        std::vector<std::string> drawing;
        std::vector<RowPlan::Kind> kinds;
        std::size_t stackedLines;  // lines of the first row
    };
    const Case cases[] = {
        {"a section row",
         {kPrices[0], kPrices[1], kPrices[2], "Fasteners and fixings of all kinds", kPrices[3],
          "Screws            30        1.10"},
         {RowPlan::kBody, RowPlan::kBody, RowPlan::kBody, RowPlan::kSection, RowPlan::kBody, RowPlan::kBody},
         1},
        {"a spanning header line opens the table",
         {"             Sales in units       Stock in units", "Item         North     South      North     South",
          "Bolts           10        12          5         6", "Nuts             7         9          3         4",
          "Screws           1         2          8         9"},
         {RowPlan::kHeader, RowPlan::kBody, RowPlan::kBody, RowPlan::kBody, RowPlan::kBody},
         1},
        {"header lines between hints stack",
         {"-----------------------------------", "Item           Unit        Total", "               price       cost",
          "-----------------------------------", "Bolts          0.40        4.80", "Nuts           0.10        1.20",
          "-----------------------------------"},
         {RowPlan::kHeader, RowPlan::kBody, RowPlan::kBody},
         2},
    };
    for (const Case& c : cases) {
        const Searched searched(c.drawing);
        ASSERT_EQ(searched.blocks.size(), 1u) << c.name;
        const Block& block = searched.blocks.front();
        const std::vector<int32_t> separators =
            ColumnSeparators(block, searched.lines, {}, MinGap(searched.lines));
        // PlanRows works from the column bounds that ColumnBounds derives from the block's
        // separators, so rows are classified against those columns.
        const std::vector<RowPlan> rows =
            PlanRows(block, searched.lines, ColumnBounds(block, searched.lines, separators));
        std::vector<RowPlan::Kind> kinds;
        for (const RowPlan& row : rows)
            kinds.push_back(row.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        EXPECT_EQ(rows.front().last - rows.front().first + 1, c.stackedLines) << c.name;
    }
}

}  // namespace
}  // namespace gridwise
