// Tables placed on their grid: spans, empty cells and the kinds of table.
#include <memory>

#include <gtest/gtest.h>

#include "table_grid.h"
#include "table_writer.h"
#include "test_page.h"

namespace gridwise {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A cell's box and its text, drawn by BuiltTable.
struct DrawnCell {
    test::Box box;
    std::string text;  // "" for an empty cell
};

// A table of the given cells, in the order given, each holding its text.
class BuiltTable {
public:
    // Cells are owned through unique_ptr so the raw pointers in table_ stay valid while the object
    // lives. Each text is placed 2 points inside its cell and is 7 points high; an empty text
    // leaves its cell with no text.
    explicit BuiltTable(const std::vector<DrawnCell>& drawn)
    {
        for (const DrawnCell& cell : drawn) {
            const test::Box& b = cell.box;
            cells_.push_back(std::make_unique<Cell>(Cell{b.x1, b.y1, b.x2, b.y2, {}}));
            if (!cell.text.empty())
                cells_.back()->texts.push_back(page_.AddText(cell.text, {b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y1 + 9}));
            table_.cells.push_back(cells_.back().get());
        }
    }
    const Table& table() const { return table_; }

private:
    test::TestPage page_;
    std::vector<std::unique_ptr<Cell>> cells_;
    Table table_;
};

// The header of the bundled stock report: Code and Part span two rows,
// North and South two columns.
const std::vector<DrawnCell> kSpanningHeader = {
    {{0, 0, 40, 40}, "Code"},     {{40, 0, 120, 40}, "Part"},   {{120, 0, 200, 20}, "North"},
    {{200, 0, 280, 20}, "South"}, {{120, 20, 160, 40}, "Units"}, {{160, 20, 200, 40}, "Value"},
    {{200, 20, 240, 40}, "Units"}, {{240, 20, 280, 40}, "Value"}, {{0, 40, 40, 60}, "P-1"},
    {{40, 40, 120, 60}, "Bolt"},  {{120, 40, 160, 60}, "481"},   {{160, 40, 200, 60}, "3607.50"},
    {{200, 40, 240, 60}, "186"},  {{240, 40, 280, 60}, "1395.00"},
};

TEST(GridRows, EveryRowHasOneFieldPerColumnOfTheGrid)
{
    struct Case {
        const char* name;
        std::vector<DrawnCell> cells;
        Rows rows;
    };
    const Case cases[] = {
        {"spans in the first rows",
         kSpanningHeader,
         {{"Code", "Part", "North", "", "South", ""},
          {"", "", "Units", "Value", "Units", "Value"},
          {"P-1", "Bolt", "481", "3607.50", "186", "1395.00"}}},
        {"an empty corner and a label spanning the first column",
         {{{0, 0, 50, 20}, ""},
          {{50, 0, 100, 20}, "Jan"},
          {{100, 0, 150, 20}, "Feb"},
          {{0, 20, 50, 60}, "North"},
          {{50, 20, 100, 40}, "1"},
          {{100, 20, 150, 40}, ""},
          {{50, 40, 100, 60}, "3"},
          {{100, 40, 150, 60}, "4"}},
         {{"", "Jan", "Feb"}, {"North", "1", ""}, {"", "3", "4"}}},
        {"edges a point or two apart are one grid line",
         {{{0, 0, 50, 20}, "a"}, {{51, 1, 100, 21}, "b"}, {{0, 20, 49, 40}, "c"}, {{50, 21, 102, 40}, "d"}},
         {{"a", "b"}, {"c", "d"}}},
        {"a title across the whole table",
         {{{0, 0, 100, 20}, "Title"}, {{0, 20, 50, 40}, "x"}, {{50, 20, 100, 40}, "y"}},
         {{"Title", ""}, {"x", "y"}}},
        {"two cells over one position keep both texts",
         {{{0, 0, 50, 20}, "left"}, {{0, 0, 50, 20}, "again"}, {{50, 0, 100, 20}, "right"}},
         {{"left again", "right"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cells are built in the order listed, so "two cells over one position" must show the text
        // of the first cell first.
        const BuiltTable built(c.cells);
        const TableGrid grid = GridOf(built.table());
        // Spanned positions are filled with empty fields, two texts at one position are joined
        // with a blank, and edges one or two points apart share a grid line.
        EXPECT_EQ(GridRows(grid), c.rows);
        EXPECT_TRUE(HasText(grid));
    }
}

TEST(GridOf, CellsKnowWhereTheyStartAndWhatTheyCover)
{
    const BuiltTable built(kSpanningHeader);
    const TableGrid grid = GridOf(built.table());
    // The cells' x edges 0, 40, 120, 160, 200, 240 and 280 give six columns, and the y edges 0,
    // 20, 40 and 60 give three rows.
    EXPECT_EQ(grid.rows, 3u);
    EXPECT_EQ(grid.columns, 6u);
    ASSERT_EQ(grid.cells.size(), kSpanningHeader.size());
    struct Place {
        std::size_t row, column, rowSpan, columnSpan;
        bool operator==(const Place&) const = default;
    };
    const auto place = [&](std::size_t k) {
        const GridCell& cell = grid.cells[k];
        return Place{cell.row, cell.column, cell.rowSpan, cell.columnSpan};
    };
    // Code spans 0..40 in y, two rows; South spans x 200..280, starting at the fifth edge, so it
    // is column 4 with a column span of 2.
    EXPECT_EQ(place(0), (Place{0, 0, 2, 1}));  // Code
    EXPECT_EQ(place(3), (Place{0, 4, 1, 2}));  // South
    EXPECT_EQ(place(7), (Place{1, 5, 1, 1}));  // the second Value
    EXPECT_EQ(place(13), (Place{2, 5, 1, 1}));
    EXPECT_EQ(grid.cells[3].text, "South");
    // Grid cells keep the table's cell order and point back to the cells they came from.
    EXPECT_EQ(grid.cells[3].cell, built.table().cells[3]);
}

TEST(GridOf, ATableWithoutTextHasNone)
{
    const BuiltTable empty({{{0, 0, 50, 20}, ""}, {{50, 0, 100, 20}, ""}});
    EXPECT_FALSE(HasText(GridOf(empty.table())));
    // A table with cells but no text still gives one row of empty fields, while a table with no
    // cells gives no rows.
    EXPECT_EQ(GridRows(GridOf(empty.table())), (Rows{{"", ""}}));
    EXPECT_EQ(GridRows(GridOf(Table{})), Rows{});
}

// Edges at the end of the coordinate range are placed without overflow.
TEST(GridOf, CellsAtTheEndOfTheCoordinateRange)
{
    // The last edges reach INT32_MAX - 2; c spans both columns of the second row, so its second
    // field is empty.
    const int32_t far = INT32_MAX - 2;
    const BuiltTable built({{{far - 100, far - 40, far - 50, far - 20}, "a"}, {{far - 50, far - 40, far, far - 20}, "b"},
                            {{far - 100, far - 20, far, far}, "c"}});
    EXPECT_EQ(GridRows(GridOf(built.table())), (Rows{{"a", "b"}, {"c", ""}}));
}

TEST(KindOf, TellsRuledOpenAndWhiteSpaceTablesApart)
{
    RulingLine drawn{0, 0, 0, 100};
    RulingLine added{100, 0, 100, 100, true};
    Table ruled;
    // Two drawn verticals make a ruled table. Pairing a drawn vertical with one built with true
    // after its coordinates makes an open one, and a table marked to glue touching runs is a
    // white-space table.
    ruled.verticals = {&drawn, &drawn};
    Table open;
    open.verticals = {&drawn, &added};
    Table whiteSpace;
    whiteSpace.gluesTouchingRuns = true;
    EXPECT_EQ(KindOf(ruled), TableKind::kRuled);
    EXPECT_EQ(KindOf(open), TableKind::kOpenSides);
    EXPECT_EQ(KindOf(whiteSpace), TableKind::kWhiteSpace);
}

}  // namespace
}  // namespace gridwise
