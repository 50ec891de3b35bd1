// The page layout steps the white-space search runs first, each on
// hand-built pages: gutters between text columns, the parts a gutter cuts,
// framed stacks, prose beside a ruled table, chart grids, and the pieces a
// page is written in.
#include <algorithm>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

#include "chart_grids.h"
#include "detect_tables.h"
#include "list_sort.h"
#include "page_regions.h"
#include "prose_beside.h"
#include "stacked_rows.h"
#include "table_pieces.h"
#include "table_writer.h"
#include "test_page.h"
#include "text_gutters.h"

namespace gridwise {
namespace {

using test::Box;
using test::H;
using test::V;

// Lines of two columns: each left piece padded to 42 characters, three
// blanks, the right piece (so the gutter runs from x = 210 to 225 at
// least).
std::vector<std::string> Columns(const std::vector<std::string>& left, const std::vector<std::string>& right)
{
    std::vector<std::string> lines;
    // Runs to the longer of the two lists; a missing piece on either side becomes an empty string,
    // so a line can have text on one side only.
    for (std::size_t k = 0; k < std::max(left.size(), right.size()); ++k) {
        std::string line = k < left.size() ? left[k] : "";
        // Padding to 45 puts every right piece at the same start, three blanks past the 42 places
        // of the left side; resize would also cut a longer left piece.
        line.resize(45, ' ');
        lines.push_back(line + (k < right.size() ? right[k] : ""));
    }
    return lines;
}

// None of these lines reaches 42 characters, so Columns never cuts one and the blank columns
// between the sides stay clear in every line.
const std::vector<std::string> kProse = {
    "The committee met on Tuesday to review",
    "the budget for the coming year and agreed",
    "that the reserve should be kept at its",
    "present level until the audit is complete",
    "in the spring of next year so that the",
    "board can decide on the new plan and the",
    "members can vote on it before the summer",
    "recess begins in the first week of July.",
};

// Eight lines of two prose columns.
const std::vector<std::string> kTwoColumns = Columns(kProse, kProse);

// Lays the drawing out on a fresh page and asks for the tallest gutter among its texts; an empty
// optional means no gutter was kept.
std::optional<Rect> GutterOf(const std::vector<std::string>& drawing)
{
    test::TestPage page;
    page.LayOut(drawing);
    return TallestGutter(page.Texts());
}

TEST(TextGutters, PartTwoProseColumnsButNoTable)
{
    const std::optional<Rect> gutter = GutterOf(kTwoColumns);
    ASSERT_TRUE(gutter.has_value());
    // The gutter may start left of 210 because no prose line fills all 42 places, so the white
    // reaches back to the end of the longest left line.
    EXPECT_LE(gutter->x1, 210);
    EXPECT_GE(gutter->x2, 225);
    EXPECT_EQ(gutter->y1, 100);  // the first line's top
    EXPECT_EQ(gutter->y2, 194);  // the last line's bottom

    // Each drawing has white columns of some kind, yet none may give a gutter. The third case
    // takes kGutterSideLines - 1 lines of kTwoColumns, one fewer than a kept strip needs, which
    // holds only while kGutterSideLines is at most 9.
    const struct {
        const char* name;
        std::vector<std::string> drawing;
    } noGutter[] = {
        {"a table of short cells",
         {"Item             Qty       Price", "Bolts             12        0.40", "Nuts             140       12.00",
          "Washers            8      110.25", "Screws            30        1.10", "Rivets            60        0.05",
          "Hinges             4        3.50"}},
        {"wordy labels beside numbers",
         {"Children weighed at birth in the district        38.8     41.0",
          "Children with a low weight at birth in the year  12.8     14.6",
          "Women who know what to do when a child is ill    96.3     96.2",
          "Women aware of the danger signs of infections    55.9     59.7",
          "Children below five years with a birth record    40.6     44.3",
          "Children below five years with a certificate     65.9     63.6"}},
        {"two prose columns of too few lines", {kTwoColumns.begin(), kTwoColumns.begin() + kGutterSideLines - 1}},
        {"prose beside a table whose rows stand level with its lines",
         Columns(kProse, {"Bolts     12     0.40", "Nuts     140    12.00", "Washers    8   110.25", "Screws    30     1.10",
                          "Rivets    60     0.05", "Hinges     4     3.50", "Nails    900     0.01", "Hooks     15     0.90"})},
    };
    for (const auto& c : noGutter)
        EXPECT_FALSE(GutterOf(c.drawing).has_value()) << c.name;
}

TEST(TextGutters, WhiteStripsAreMaximal)
{
    // White from 20 to 60 in every line but the last, where it is white
    // from 20 to 40 only; a strip of fewer than kGutterSideLines lines is
    // never kept.
    const std::size_t count = kGutterSideLines + 1;
    // Segments per line: ink from 0 to 20 and from 60 to 80, so every one of these count - 1 lines
    // is white from 20 to 60.
    std::vector<std::vector<LineSegment>> segments(count - 1, {{0, 20, 1}, {60, 80, 1}});
    // The last line is inked from 40, narrowing its white to 20..40, so the wide strip must stop
    // one line early while a narrower strip runs on through it.
    segments.push_back({{0, 20, 1}, {40, 80, 1}});
    using Found = std::vector<std::tuple<int32_t, int32_t, std::size_t, std::size_t>>;
    Found found;
    for (const WhiteStrip& strip : WhiteStrips(segments, 0, 80, 10))
        found.push_back({strip.x1, strip.x2, strip.first, strip.last});
    // Strips are sorted here so the comparison does not depend on the order WhiteStrips returns
    // them in.
    std::sort(found.begin(), found.end());
    // Both strips are maximal: 20..40 spans all count lines, and 20..60 spans the first count - 1,
    // which is exactly kGutterSideLines and so is still kept.
    EXPECT_EQ(found, (Found{{20, 40, 0, count - 1}, {20, 60, 0, count - 2}}));

    // Dropping two lines leaves kGutterSideLines - 1 identical lines, too few for even the 20..60
    // strip.
    segments.pop_back();
    segments.pop_back();
    EXPECT_TRUE(WhiteStrips(segments, 0, 80, 10).empty());
}

TEST(PageRegions, AGutterCutsTheRegionInFourParts)
{
    test::TestPage page;
    TextRecord* above = page.AddText("title", {0, 0, 100, 10});
    TextRecord* left = page.AddText("left", {0, 50, 40, 60});
    TextRecord* right = page.AddText("right", {80, 50, 120, 60});
    TextRecord* below = page.AddText("foot", {0, 200, 100, 210});
    const Region region{{0, 0, 200, 300}, page.Texts()};
    // The gutter is 50..70 wide and runs from y 40 to 100. The title lies above its top, left and
    // right lie beside it within its height, and foot lies below its bottom.
    const std::array<Region, 4> parts = CutAtGutter(region, Rect{50, 40, 70, 100});
    EXPECT_EQ(parts[kPartAbove].runs, std::vector<TextRecord*>{above});
    EXPECT_EQ(parts[kPartLeft].runs, std::vector<TextRecord*>{left});
    EXPECT_EQ(parts[kPartRight].runs, std::vector<TextRecord*>{right});
    EXPECT_EQ(parts[kPartBelow].runs, std::vector<TextRecord*>{below});
    // The left and right parts meet at 60, the middle of the gutter, (50 + 70) / 2, rather than at
    // either of its edges.
    EXPECT_EQ(parts[kPartLeft].area.x2, 60);
    EXPECT_EQ(parts[kPartRight].area.x1, 60);
    // The part below starts at the gutter's bottom, y = 100.
    EXPECT_EQ(parts[kPartBelow].area.y1, 100);
}

TEST(PageRegions, TwoColumnPageReadsAsTwoRegions)
{
    test::TestPage page;
    page.LayOut(kTwoColumns);
    const PageLayout layout = ReadPageLayout(page.Texts(), page.Record());
    // The one gutter of the two-column drawing cuts the page into exactly two regions.
    ASSERT_EQ(layout.gutters.size(), 1u);
    ASSERT_EQ(layout.regions.size(), 2u);
    for (const Region& region : layout.regions)
        EXPECT_EQ(region.runs.size(), kTwoColumns.size()) << region.area.x1;
}

TEST(PageRegions, ATableInAColumnOfSmallerTypeIsFoundThere)
{
    // Left column: 11-point prose, a line every 14 points. Right column:
    // 8-point prose, a line every 10 points, with a table of four rows in
    // it: its lines keep a pitch of their own, level with the left
    // column's only now and then.
    const struct {
        const char* name;
        int32_t leftX, rightX;  // where the columns start
    } cases[] = {{"columns at 50 and 320", 50, 320}, {"columns at 30 and 290", 30, 290}};
    for (const auto& c : cases) {
        test::TestPage page;
        // Fourteen left lines, 11 points high at a 14-point pitch, so the left column runs from y
        // 100 to 293.
        for (int32_t k = 0; k < 14; ++k)
            page.AddText("the committee met on Tuesday to review the", {c.leftX, 100 + k * 14, c.leftX + 240, 111 + k * 14});
        // The right column starts 3 points lower and steps by 10, so its lines stand level with
        // the left column's only by chance.
        int32_t y = 103;
        // The lambda and the table rows below share y, so prose, the four table rows, and more
        // prose follow one another at a 10-point pitch.
        const auto prose = [&](int32_t lines) {
            for (int32_t k = 0; k < lines; ++k, y += 10)
                page.AddText("the reserve should be kept at its level", {c.rightX, y, c.rightX + 200, y + 8});
        };
        prose(4);
        // Each row's three cells start 70 points apart and are 30 wide, leaving 40-point white
        // columns between them inside the right column.
        const char* rows[][3] = {{"Item", "Qty", "Price"}, {"Bolts", "12", "0.40"}, {"Nuts", "140", "12.00"}, {"Washers", "8", "110.25"}};
        for (const auto& row : rows) {
            for (int32_t col = 0; col < 3; ++col)
                page.AddText(row[col], {c.rightX + col * 70, y, c.rightX + col * 70 + 30, y + 8});
            y += 10;
        }
        prose(5);
        // The texts are added column by column, so they are sorted into position order before the
        // layout is read and tables are detected.
        SortList(page.Texts(), CompareTextPos);

        const PageLayout layout = ReadPageLayout(page.Texts(), page.Record());
        // The table's white columns must not be taken as a second gutter; the only gutter is the
        // one between the prose columns.
        EXPECT_EQ(layout.gutters.size(), 1u) << c.name;
        // These are the options the chart test below uses with the white-space search on; the
        // table has no ruling, so only that search can find it.
        DetectTables(page.Record(), TableOptions{false, true});
        ASSERT_EQ(page.Tables().size(), 1u) << c.name;
        // The written table holds just its four rows, with tabs between fields and CR LF between
        // rows but none after the last, and no prose line from either column.
        EXPECT_EQ(WriteTable(*page.Tables()[0], "\t"), "Item\tQty\tPrice\r\nBolts\t12\t0.40\r\nNuts\t140\t12.00\r\nWashers\t8\t110.25")
            << c.name;
    }
}

// A ruled grid of `rows` bands, one vertical at x = 300, over x 100..400.
void AddBandedGrid(test::TestPage& page, int32_t rows, int32_t bandHeight)
{
    // Example: rows = 2 and bandHeight = 50 give bottom = 200, verticals at x 100, 300 and 400,
    // and horizontals at y 100, 150 and 200.
    const int32_t bottom = 100 + rows * bandHeight;
    page.AddPath(V(100, 100, bottom));
    page.AddPath(V(300, 100, bottom));
    page.AddPath(V(400, 100, bottom));
    for (int32_t r = 0; r <= rows; ++r)
        page.AddPath(H(100 + r * bandHeight, 100, 400));
}

TEST(StackedRows, StacksLinedUpAcrossABandAreUnruledRows)
{
    const struct {
        const char* name;
        int32_t rightLines;     // lines in the right cell of each band
        int32_t valueX;         // where a value stands in the left cell's lines, 0 for none
        bool stacked;
    } cases[] = {
        {"three lines each side, level", 3, 0, true},
        {"a paragraph beside one label", 1, 0, false},
        {"columns inside the left cell", 0, 260, true},
        {"words close together in the left cell", 0, 206, false},
    };
    for (const auto& c : cases) {
        test::TestPage page;
        AddBandedGrid(page, 2, 50);
        for (int32_t band = 0; band < 2; ++band)
            for (int32_t line = 0; line < 3; ++line) {
                // Three lines at a 12-point pitch from 5 points into each band: tops at 105, 117
                // and 129 in the first band and 155, 167 and 179 in the second, all clear of the
                // rules.
                const int32_t top = 105 + band * 50 + line * 12;
                page.AddText("label line", {110, top, 200, top + 10});
                // A value at 260 leaves a 60-point gap after the label, which ends at 200; a value
                // at 206 leaves only 6 points, too close to read as a column.
                if (c.valueX)
                    page.AddText("40.6", {c.valueX, top, c.valueX + 30, top + 10});
                // With one right line, the right cell holds a single value beside a three-line
                // label, so the stacks are not level.
                if (line < c.rightLines)
                    page.AddText("12.5", {320, top, 350, top + 10});
            }
        SortList(page.Texts(), CompareTextPos);
        DetectTables(page.Record());
        ASSERT_EQ(page.Tables().size(), 1u) << c.name;
        // The table is judged only after DetectTables has built it from the ruling, so each case
        // must first yield exactly one table.
        EXPECT_EQ(HoldsLinedUpStacks(*page.Tables()[0]), c.stacked) << c.name;
    }
}

TEST(ProseBeside, ProseLinesBesideARuledTableKeepItRuled)
{
    const struct {
        const char* name;
        std::vector<std::string> beside;
        bool prose;
    } cases[] = {
        {"a paragraph", {"The committee met on Tuesday", "to review the budget for the", "coming year and agreed"}, true},
        {"one prose line", {"The committee met on Tuesday", "12", "14"}, false},
        {"numbers of a larger table", {"12.5  14", "13.0  15", "17.2  16"}, false},
    };
    for (const auto& c : cases) {
        test::TestPage page;
        // Three bands 12 points high give a grid from y 100 to 136 over x 100..400.
        AddBandedGrid(page, 3, 12);
        for (int32_t row = 0; row < 3; ++row) {
            page.AddText("Bolts", {110, 101 + row * 12, 150, 111 + row * 12});
            // Each beside line starts at x 420, outside the grid's right edge at 400, and level
            // with its row, so every case must give at least three lines.
            page.AddText(c.beside[std::size_t(row)], {420, 101 + row * 12, 560, 111 + row * 12});
        }
        SortList(page.Texts(), CompareTextPos);
        DetectTables(page.Record());
        ASSERT_EQ(page.Tables().size(), 1u) << c.name;
        // The page's full text list is passed in, since the lines beside the table lie in none of
        // its cells.
        EXPECT_EQ(HasProseBeside(*page.Tables()[0], page.Texts()), c.prose) << c.name;
    }
}

TEST(ChartGrids, AnEmptyGridWithLabelsAlongAnEdgeIsAChart)
{
    const struct {
        const char* name;
        bool labelsLeft, labelsUnder, textInCells;
        bool chart;
    } cases[] = {
        {"axis values left of it", true, false, false, true},
        {"category names under it", false, true, false, true},
        {"no labels", false, false, false, false},
        {"cells that hold text", true, false, true, false},
    };
    for (const auto& c : cases) {
        test::TestPage page;
        // Four bands of two cells.
        page.AddPath(V(100, 100, 300));
        // Verticals at 100, 250 and 400, and horizontals every 50 points from 100 to 300: four
        // bands of two cells each.
        page.AddPath(V(250, 100, 300));
        page.AddPath(V(400, 100, 300));
        for (int32_t y = 100; y <= 300; y += 50)
            page.AddPath(H(y, 100, 400));
        for (int32_t k = 0; k < 4; ++k) {
            if (c.labelsLeft)
                page.AddText(std::to_string(100 - k * 25), {70 - k, 95 + k * 50, 95, 105 + k * 50});
            if (c.labelsUnder)
                page.AddText(std::string(1, 'Q').append(std::to_string(k + 1)), {120 + k * 70, 305, 140 + k * 70, 315});
            if (c.textInCells)
                page.AddText("12", {120, 110 + k * 50, 140, 120 + k * 50});
        }
        SortList(page.Texts(), CompareTextPos);
        DetectTables(page.Record());
        ASSERT_EQ(page.Tables().size(), 1u) << c.name;
        EXPECT_EQ(IsChartGrid(*page.Tables()[0], page.Texts()), c.chart) << c.name;
        // With the white-space search on, a chart's grid keeps no cells.
        ReleaseTables(page.Tables());
        DetectTables(page.Record(), TableOptions{false, true});
        // The first table that has vertical lines is taken as the ruled grid.
        const auto grid = std::find_if(page.Tables().begin(), page.Tables().end(),
                                       [](const Table* table) { return !table->verticals.empty(); });
        ASSERT_NE(grid, page.Tables().end()) << c.name;
        // A chart's grid keeps no cells, while a grid that is not a chart keeps its cells.
        EXPECT_EQ((*grid)->cells.empty(), c.chart) << c.name;
    }
}

TEST(TablePieces, EachTableWhereItStartsAndEveryTextOnce)
{
    test::TestPage page;
    TextRecord* title = page.AddText("title", {100, 10, 200, 20});
    TextRecord* head = page.AddText("head", {100, 30, 140, 40});
    TextRecord* beside = page.AddText("beside", {300, 30, 340, 40});
    TextRecord* cell = page.AddText("cell", {100, 50, 140, 60});
    TextRecord* inner = page.AddText("inner", {100, 70, 140, 80});
    TextRecord* foot = page.AddText("foot", {100, 90, 140, 100});
    Table outer, nested;
    // The outer table spans 0..200 on both axes and the nested table 0..100; their bounds are set
    // only where the test needs them.
    outer.x2 = outer.y2 = 200;
    nested.x2 = nested.y2 = 100;
    // The outer cell lists head, cell and inner, and the nested cell lists inner again. Title lies
    // inside outer's area yet is in no cell, so only what the cells list counts as owned.
    Cell outerCell{0, 0, 200, 200, {head, cell, inner}};
    Cell nestedCell{0, 0, 100, 100, {inner}};
    outer.cells = {&outerCell};
    nested.cells = {&nestedCell};
    const TablePieces cut = CutIntoPieces({title, head, beside, cell, inner, foot}, {&outer, &nested});
    // Free texts keep their order in the input list, and each piece's first and last index into
    // this list.
    EXPECT_EQ(cut.freeTexts, (std::vector<TextRecord*>{title, beside, foot}));
    // Five pieces: title, outer (placed at head, its first text), beside, nested (placed at
    // inner), then foot. Cell adds no piece, because outer has already been placed.
    ASSERT_EQ(cut.pieces.size(), 5u);
    EXPECT_EQ(cut.pieces[0].table, nullptr);
    EXPECT_EQ(cut.pieces[0].last, 0u);
    EXPECT_EQ(cut.pieces[1].table, &outer);
    EXPECT_EQ(cut.pieces[2].table, nullptr);
    EXPECT_EQ(cut.pieces[2].first, 1u);
    EXPECT_EQ(cut.pieces[3].table, &nested);  // the smaller table owns "inner"
    // A free piece of one text has first equal to last, so both bounds are inclusive.
    EXPECT_EQ(cut.pieces[4].first, 2u);
    EXPECT_EQ(cut.pieces[4].last, 2u);
}

// A fixed-width line cut at its blank columns: the table's cells hold the
// pieces, the page's text list the whole run. The table takes the run, so
// it is written as rows where the run comes and the run is not written
// again as free text; so are the leaders it left out of its cells.
TEST(TablePieces, ATableOwnsTheRunsWhosePiecesItsCellsHold)
{
    test::TestPage page;
    TextRecord* title = page.AddText("REPORT", {100, 10, 160, 20});
    TextRecord* head = page.AddText("PART    QTY", {100, 30, 210, 40});
    TextRecord* row = page.AddText("BOLT     12", {100, 50, 210, 60});
    TextRecord* foot = page.AddText("SIGNED", {100, 70, 160, 80});
    Table table;
    table.x1 = table.y1 = 100;
    table.x2 = 210;
    table.y2 = 60;
    // The cells are kept in a local vector and their addresses are taken only after the loop,
    // because push_back can reallocate the vector and move any cell already added.
    std::vector<Cell> cells;
    for (TextRecord* run : {head, row})
        for (const auto& [text, x1, x2] : {std::tuple{"left", 100, 140}, std::tuple{"right", 180, 210}}) {
            // The piece starts as a copy of the whole run's record and keeps a pointer back to the
            // run, so the table can tell which run its cells came from.
            auto piece = std::make_unique<RunPiece>(RunPiece{text, *run, run});
            // The record's text points into the piece's own string. The piece lives on the heap,
            // so moving its unique_ptr into runPieces leaves that pointer valid for as long as the
            // table keeps the piece.
            piece->record.text = piece->text.data();
            piece->record.x1 = x1;
            piece->record.x2 = x2;
            cells.push_back(Cell{x1, run->y1, x2, run->y2, {&piece->record}});
            table.runPieces.push_back(std::move(piece));
        }
    for (Cell& cell : cells)
        table.cells.push_back(&cell);
    // The leader lies between the row's two pieces and is in no cell; listing it in leftOutRuns
    // makes the table own it as well.
    TextRecord* leader = page.AddText(".......", {145, 50, 175, 60});
    table.leftOutRuns = {leader};
    // The expected result has only title and foot as free texts, in three pieces, with the foot's
    // piece starting at index 1; head, row and the leader all go with the table.
    const TablePieces cut = CutIntoPieces({title, head, row, leader, foot}, {&table});
    EXPECT_EQ(cut.freeTexts, (std::vector<TextRecord*>{title, foot}));
    ASSERT_EQ(cut.pieces.size(), 3u);
    EXPECT_EQ(cut.pieces[0].table, nullptr);
    EXPECT_EQ(cut.pieces[1].table, &table);
    EXPECT_EQ(cut.pieces[2].table, nullptr);
    EXPECT_EQ(cut.pieces[2].first, 1u);
}

}  // namespace
}  // namespace gridwise
