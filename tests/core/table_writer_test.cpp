/*
 * Tests turning the cells of a table into delimited text. The tests build cells by hand, with
 * unique_ptrs owning them while the Table holds raw pointers, and place text runs made on a
 * TestPage inside them. WriteTable forms rows from the cells' tops, joins the runs of a cell and
 * separates rows with CRLF. CsvField, CsvLines and CsvRows cover quoting. CsvRows works on rows
 * built by GridRows from GridOf, so quoting is checked apart from the plain writer.
 */
#include <memory>

#include <gtest/gtest.h>

#include "csv_fields.h"
#include "table_grid.h"
#include "table_writer.h"
#include "test_page.h"

namespace gridwise {
namespace {

// A cell to build: its top y and the texts of its runs, in the order they are added.
struct CellContents {
    int32_t top;
    std::vector<std::string> runs;
};

struct TableCase {
    const char* name;
    std::string delimiter;
    std::vector<CellContents> cells;
    std::string expected;
};

// Two rows of three cells, with tops 0 and 20.
const std::vector<CellContents> kTwoByThree = {{0, {"P"}}, {0, {"Q"}}, {0, {"R"}},
                                           {20, {"S"}}, {20, {"T"}}, {20, {"U"}}};

TEST(WriteTable, RowsOfDelimitedCells)
{
    // The expectations fix the row rule. Tops up to 3 apart share a row, and 4 apart start a new
    // one. Each top is compared with the cell before it, so tops 0, 3 and 6 stay in one row
    // although the first and last are 6 apart. Empty cells and rows before the first text are
    // dropped, while empty ones after it are kept. The delimiter is written as given and never
    // protected inside cell text.
    const TableCase cases[] = {
        {"tab", "\t", kTwoByThree, "P\tQ\tR\r\nS\tT\tU"},
        {"several characters", "||", kTwoByThree, "P||Q||R\r\nS||T||U"},
        {"empty delimiter", "", kTwoByThree, "PQR\r\nSTU"},
        {"runs of a cell joined by a blank", "\t", {{0, {"Total", "2003"}}}, "Total 2003"},
        {"empty cell inside a row", "\t", {{0, {"A"}}, {0, {}}, {0, {"C"}}}, "A\t\tC"},
        {"row of empty cells after the first row",
         ";",
         {{0, {"A"}}, {0, {"B"}}, {0, {"C"}}, {20, {}}, {20, {}}, {20, {}}},
         "A;B;C\r\n;;"},
        {"empty first cell", "\t", {{0, {}}, {0, {"Q"}}, {0, {"R"}}}, "Q\tR"},
        {"empty rows at the top", ",", {{0, {}}, {0, {}}, {20, {"X"}}, {20, {"Y"}}}, "X,Y"},
        {"tops 3 apart share a row", "\t", {{0, {"A"}}, {3, {"B"}}}, "A\tB"},
        {"tops 4 apart make two rows", "\t", {{0, {"A"}}, {4, {"B"}}}, "A\r\nB"},
        {"each top compared with the cell before", "\t", {{0, {"A"}}, {3, {"B"}}, {6, {"C"}}}, "A\tB\tC"},
        {"no text at all", "\t", {{0, {}}, {0, {}}, {20, {}}}, ""},
        {"no cells", "\t", {}, ""},
        {"delimiter inside a cell is not protected", ",", {{0, {"a,b"}}, {0, {"\"c\""}}}, "a,b,\"c\""},
        {"wide runs joined without a blank", "\t", {{0, {"中", "文"}}, {0, {"中文", "字"}}}, "中文\t中文字"},
        {"a blank unless both sides are wide",
         "\t",
         {{0, {"中", "A"}}, {0, {"A", "中"}}, {0, {"中a", "字"}}},
         "中 A\tA 中\t中a 字"},
    };
    for (const TableCase& c : cases) {
        test::TestPage page;
        std::vector<std::unique_ptr<Cell>> cells;
        Table table;
        for (const CellContents& contents : c.cells) {
            // Every cell spans x 0 to 10, so row breaks and order within a row come only from the
            // tops and the list order. Each run is placed on its cell's box.
            cells.push_back(std::make_unique<Cell>(Cell{0, contents.top, 10, contents.top + 10, {}}));
            for (const std::string& run : contents.runs)
                cells.back()->texts.push_back(page.AddText(run, {0, contents.top, 10, contents.top + 10}));
            table.cells.push_back(cells.back().get());
        }
        EXPECT_EQ(WriteTable(table, c.delimiter), c.expected) << c.name;
    }
}

TEST(CsvField, QuotesOnlyWhatNeedsIt)
{
    const struct {
        std::string text, delimiter, expected;
    } cases[] = {
        {"plain text", ",", "plain text"},
        {"", ",", ""},
        {"Smith, J.", ",", "\"Smith, J.\""},
        {"Smith, J.", "\t", "Smith, J."},
        {"a\tb", "\t", "\"a\tb\""},
        {"say \"hi\"", ";", "\"say \"\"hi\"\"\""},
        {"\"", ",", "\"\"\"\""},
        {"two\r\nlines", ",", "\"two\r\nlines\""},
        {"cr\ronly", ",", "\"cr\ronly\""},
        {"lf\nonly", ",", "\"lf\nonly\""},
        {"a||b", "||", "\"a||b\""},
        {"a|b", "||", "a|b"},
        {"no delimiter at all", "", "no delimiter at all"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.text, c.delimiter), c.expected) << c.text;
}

TEST(CsvLines, EachLineOneQuotedField)
{
    // Each line becomes one quoted field and keeps its CRLF. Leading blanks survive, and an empty
    // line becomes "".
    EXPECT_EQ(CsvLines(""), "");
    EXPECT_EQ(CsvLines("   Title\r\n"), "\"   Title\"\r\n");
    EXPECT_EQ(CsvLines("a, \"b\"\r\n\r\nc\r\n"), "\"a, \"\"b\"\"\"\r\n\"\"\r\n\"c\"\r\n");
}

// Four cells form a 2 by 2 grid. The first row holds "Smith," plus "J." (joined by a blank) and
// "1,234". The second row holds "\"x\"" and an empty cell.
TEST(CsvRows, KeepTheRowsAndQuoteTheCells)
{
    test::TestPage page;
    std::vector<std::unique_ptr<Cell>> cells;
    Table table;
    const std::vector<CellContents> contents = {{0, {"Smith,", "J."}}, {0, {"1,234"}}, {20, {"\"x\""}}, {20, {}}};
    for (const CellContents& cell : contents) {
        // The left edge alternates with the index parity: 0 for even and 10 for odd. Cells 0 and 1
        // therefore share the row at top 0, and cells 2 and 3 share the row at top 20.
        const int32_t left = 10 * int32_t(cells.size() % 2);
        cells.push_back(std::make_unique<Cell>(Cell{left, cell.top, left + 10, cell.top + 20, {}}));
        for (const std::string& run : cell.runs)
            cells.back()->texts.push_back(page.AddText(run, {left, cell.top, left + 10, cell.top + 10}));
        table.cells.push_back(cells.back().get());
    }
    const auto rows = GridRows(GridOf(table));
    EXPECT_EQ(CsvRows(rows, ","), "\"Smith, J.\",\"1,234\"\r\n\"\"\"x\"\"\",");
    EXPECT_EQ(CsvRows(rows, "\t"), "Smith, J.\t1,234\r\n\"\"\"x\"\"\"\t");
    // CsvRows quotes fields that hold the delimiter or quotes, while WriteTable writes the same
    // table unquoted.
    EXPECT_EQ(WriteTable(table, ","), "Smith, J.,1,234\r\n\"x\",");
    // A row of one empty field stays a row: "" rather than an empty line.
    EXPECT_EQ(CsvRows({{"a"}, {""}, {"b"}}, ","), "a\r\n\"\"\r\nb");
    // With two empty fields the row is just the delimiter, so no quotes are needed to keep it.
    EXPECT_EQ(CsvRows({{"", ""}}, ";"), ";");
}

// Each case is written with gluesTouchingRuns on and off. With it on, pieces at most 1 point apart
// are joined with no blank, and 2 points apart still get one. The expectations show dot leaders
// are kept apart. A piece ending in a blank keeps it and gets another, and pieces on different
// lines get a blank either way.
TEST(WriteTable, TouchingPiecesOfAWordGlueOnlyWhereTheTableSaysSo)
{
    struct Piece {
        std::string text;
        int32_t x1, x2, top;
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::string glued, apart;
    };
    const Case cases[] = {
        {"touching", {{"Num", 0, 20, 0}, {"ber", 20, 35, 0}}, "Number", "Num ber"},
        {"one point apart", {{"Num", 0, 20, 0}, {"ber", 21, 35, 0}}, "Number", "Num ber"},
        {"two points apart", {{"Num", 0, 20, 0}, {"ber", 22, 35, 0}}, "Num ber", "Num ber"},
        {"a bracket and a number", {{"(", 0, 4, 0}, {"106", 4, 20, 0}, {")", 20, 24, 0}}, "(106)", "( 106 )"},
        {"dot leaders", {{".", 0, 3, 0}, {".", 3, 6, 0}}, ". .", ". ."},
        {"a blank that ends a piece", {{"Net ", 0, 20, 0}, {"Asset", 20, 45, 0}}, "Net  Asset", "Net  Asset"},
        {"pieces on two lines", {{"Unit", 0, 20, 0}, {"price", 20, 45, 12}}, "Unit price", "Unit price"},
    };
    for (const Case& c : cases) {
        for (const bool glues : {true, false}) {
            test::TestPage page;
            // One 100 by 30 cell holds every piece, so only the joining of runs is under test.
            Cell cell{0, 0, 100, 30, {}};
            for (const Piece& piece : c.pieces)
                cell.texts.push_back(page.AddText(piece.text, {piece.x1, piece.top, piece.x2, piece.top + 10}));
            Table table;
            table.cells.push_back(&cell);
            table.gluesTouchingRuns = glues;
            EXPECT_EQ(WriteTable(table, "\t"), glues ? c.glued : c.apart) << c.name << (glues ? " glued" : " apart");
        }
    }
}

}  // namespace
}  // namespace gridwise
