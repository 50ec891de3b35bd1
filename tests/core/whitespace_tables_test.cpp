// Tables laid out by white space, found on whole hand-built pages: what
// each table's rows come out as through the table writer.
#include <gtest/gtest.h>

#include "detect_tables.h"
#include "list_sort.h"
#include "table_writer.h"
#include "test_page.h"
#include "whitespace_findings.h"
#include "whitespace_tables.h"

namespace gridwise {
namespace {

// The rows of every table without ruling lines on the page, tab-delimited,
// one string per table. (The writer writes no delimiter before the first
// non-empty cell of a table, so a header row that opens with an empty cell
// starts with its spanning cell.)
std::vector<std::string> WhitespaceTables(const std::vector<std::string>& drawing, bool whitespaceTables = true)
{
    // Lays out the drawing, sorts its texts, and runs detection with the white-space search
    // switched by the second option field. Only tables with neither vertical nor horizontal rules
    // are written, so ruled tables on the page are left out.
    test::TestPage page;
    page.LayOut(drawing);
    SortList(page.Texts(), CompareTextPos);
    DetectTables(page.Record(), TableOptions{false, whitespaceTables});
    std::vector<std::string> found;
    // A table with no rules in either direction is the kind the white-space search produces here,
    // and only those are kept.
    for (const Table* table : page.Tables())
        if (table->verticals.empty() && table->horizontals.empty())
            found.push_back(WriteTable(*table, "\t"));
    return found;
}

// tables holds one written string per expected table, in page order. An empty list means no table
// is found.
struct PageCase {
    const char* name;
    std::vector<std::string> drawing;
    std::vector<std::string> tables;
};

// Rows are joined by "\r\n" with no separator after the last row, and cells are joined by tabs.
// Stacked header lines merge into one cell with a space, as in "Unit price". A section row is
// written as its single cell. A partial rule under the spanning header leaves the output
// unchanged.
TEST(WhitespaceTables, AlignedColumnsHeadersAndSectionRows)
{
    const PageCase cases[] = {
        {"left-aligned columns",
         {"Name        City          Code",
          "Anna        Lyon          A1",
          "Bernard     Marseille     B22",
          "Chloe       Nice          C3"},
         {"Name\tCity\tCode\r\nAnna\tLyon\tA1\r\nBernard\tMarseille\tB22\r\nChloe\tNice\tC3"}},
        {"right-aligned columns",
         {"Item             Qty       Price",
          "Bolts             12        0.40",
          "Nuts             140       12.00",
          "Washers            8      110.25"},
         {"Item\tQty\tPrice\r\nBolts\t12\t0.40\r\nNuts\t140\t12.00\r\nWashers\t8\t110.25"}},
        {"centre-aligned columns",
         {"   Code        Long name        N",
          "    A1          Short         12",
          "   B220     Very long one      3",
          "    C3           Mid         100"},
         {"Code\tLong name\tN\r\nA1\tShort\t12\r\nB220\tVery long one\t3\r\nC3\tMid\t100"}},
        {"a spanning header",
         {"             Sales in units       Stock in units",
          "Item         North     South      North     South",
          "Bolts           10        12          5         6",
          "Nuts             7         9          3         4",
          "Screws           1         2          8         9"},
         {"Sales in units\tStock in units\r\nItem\tNorth\tSouth\tNorth\tSouth\r\n"
          "Bolts\t10\t12\t5\t6\r\nNuts\t7\t9\t3\t4\r\nScrews\t1\t2\t8\t9"}},
        {"a spanning header with a partial rule under it",
         {"             Sales in units       Stock in units",
          "             --------------",
          "Item         North     South      North     South",
          "Bolts           10        12          5         6",
          "Nuts             7         9          3         4",
          "Screws           1         2          8         9"},
         {"Sales in units\tStock in units\r\nItem\tNorth\tSouth\tNorth\tSouth\r\n"
          "Bolts\t10\t12\t5\t6\r\nNuts\t7\t9\t3\t4\r\nScrews\t1\t2\t8\t9"}},
        {"stacked header lines between hints",
         {"-----------------------------------",
          "Item           Unit        Total",
          "               price       cost",
          "-----------------------------------",
          "Bolts          0.40        4.80",
          "Nuts           0.10        1.20",
          "-----------------------------------"},
         {"Item\tUnit price\tTotal cost\r\nBolts\t0.40\t4.80\r\nNuts\t0.10\t1.20"}},
        {"a two-line table between hints",
         {"Prices valid from May",
          "",
          "-----------------------------------",
          "Bolts          0.40        4.80",
          "Nuts           0.10        1.20",
          "-----------------------------------",
          "All prices exclude tax."},
         {"Bolts\t0.40\t4.80\r\nNuts\t0.10\t1.20"}},
        {"a section row",
         {"Item              Qty      Price",
          "Bolts              12       0.40",
          "Nuts              140      12.00",
          "Fasteners and fixings of all kinds",
          "Washers             8     110.25",
          "Screws             30       1.10"},
         {"Item\tQty\tPrice\r\nBolts\t12\t0.40\r\nNuts\t140\t12.00\r\nFasteners and fixings of all kinds\r\n"
          "Washers\t8\t110.25\r\nScrews\t30\t1.10"}},
    };
    // Each case is laid out on a fresh page by WhitespaceTables, so the cases do not affect one
    // another.
    for (const PageCase& c : cases)
        EXPECT_EQ(WhitespaceTables(c.drawing), c.tables) << c.name;
}

// Prose, lists and key-value lines are all laid out with gaps wide enough to suggest columns, yet
// none of them yields a table.
TEST(WhitespaceTables, TextThatIsNoTableStaysFree)
{
    const PageCase cases[] = {
        {"a paragraph",
         {"The committee met on Tuesday to review the budget for the",
          "coming year and agreed that the  reserve should be kept at",
          "its present level   until the audit is complete in spring."},
         {}},
        {"two-column text",
         {"The committee met on Tuesday to review the       budget and agreed that the reserve should be",
          "coming year and agreed that the reserve should   kept at its present level until the audit",
          "be kept at its present level until the audit     is complete in the spring of next year so",
          "is complete in the spring of next year so that   that the board can decide on the new plan."},
         {}},
        {"a bulleted list",
         {"\u2022   Check the stock of every part",
          "\u2022   Count the units in both warehouses",
          "\u2022   Report the totals to the buyer"},
         {}},
        {"a numbered list",
         {"1.   Check the stock of every part",
          "2.   Count the units in both warehouses",
          "3.   Report the totals to the buyer",
          "4.   Close the quarter"},
         {}},
        {"key-value lines",
         {"Name:          John Smith",
          "Address:       12 High Street",
          "Phone:         555 1234",
          "Department:    Accounts"},
         {}},
    };
    for (const PageCase& c : cases)
        EXPECT_EQ(WhitespaceTables(c.drawing), c.tables) << c.name;
}

// The table to the right of the prose is found without the prose beside it. Two lists separated by
// a wide gap give two tables, left first, and the left one has the extra row 5. A wide gap with
// the same rows on both sides keeps a single table of six columns.
TEST(WhitespaceTables, RegionsKeepTablesApartFromTextBesideThem)
{
    const PageCase cases[] = {
        {"a table in one column of two-column text",
         {"The committee met on Tuesday to review     the budget and agreed that the reserve",
          "the budget for the coming year and agreed  should be kept at its present level.",
          "that the reserve should be kept at its     the audit is complete in the spring.",
          "present level until the audit is complete  Item         Qty      Price",
          "in the spring of next year so that the     Bolts         12       0.40",
          "board can decide on the new plan and the   Nuts         140      12.00",
          "members can vote on it before the summer   Washers        8     110.25",
          "recess begins in the first week of July.   Screws        30       1.10",
          "The members will meet again in September   The board will decide on it",
          "to read the report of the audit and vote   in September once the audit",
          "on the plan that the board has drawn up.   report has been read by all."},
         {"Item\tQty\tPrice\r\nBolts\t12\t0.40\r\nNuts\t140\t12.00\r\nWashers\t8\t110.25\r\nScrews\t30\t1.10"}},
        {"two lists side by side",
         {"1    100    200                      25    124    224",
          "2    101    201                      26    125    225",
          "3    102    202                      27    126    226",
          "4    103    203                      28    127    227",
          "5    104    204"},
         {"1\t100\t200\r\n2\t101\t201\r\n3\t102\t202\r\n4\t103\t203\r\n5\t104\t204",
          "25\t124\t224\r\n26\t125\t225\r\n27\t126\t226\r\n28\t127\t227"}},
        {"one table with a wide gap and fewer columns on one side",
         {"01  North   001  Lake                  0094   Farm",
          "01  North   001  Lake                  0096   Blue Water",
          "01  North   001  Lake                  0100   Happy Ranch",
          "01  North   001  Lake                  0102   Trees"},
         {"01\tNorth\t001\tLake\t0094\tFarm\r\n01\tNorth\t001\tLake\t0096\tBlue Water\r\n"
          "01\tNorth\t001\tLake\t0100\tHappy Ranch\r\n01\tNorth\t001\tLake\t0102\tTrees"}},
    };
    for (const PageCase& c : cases)
        EXPECT_EQ(WhitespaceTables(c.drawing), c.tables) << c.name;
}

TEST(WhitespaceTables, ATableOnShadedBandsReplacesTheirSingleColumn)
{
    test::TestPage page;
    page.LayOut({"Item             Qty       Price", "Bolts             12        0.40", "Nuts             140       12.00"});
    // Three bands share edges at 110 and 122 and cover the three rows laid out from 100, forming
    // one column of cells.
    page.AddPath({-5, 98, 170, 110});
    page.AddPath({-5, 110, 170, 122});
    page.AddPath({-5, 122, 170, 134});
    SortList(page.Texts(), CompareTextPos);
    DetectTables(page.Record(), TableOptions{false, true});
    std::vector<std::string> written;
    for (const Table* table : page.Tables())
        written.push_back(WriteTable(*table, "\t"));
    // Both tables remain in page.Tables(): the single column from the bands writes as an empty
    // string, and the white-space table follows it with the rows.
    EXPECT_EQ(written, (std::vector<std::string>{"", "Item\tQty\tPrice\r\nBolts\t12\t0.40\r\nNuts\t140\t12.00"}));
}

// The same three rows are laid out at 100 and again at 400, with a ruled table at 250..290 between
// them. Tables without cells are skipped. The expected order, white-space, ruled, white-space,
// shows that tables come out from top to bottom whatever way each was found.
TEST(WhitespaceTables, TablesComeInReadingOrderAroundARuledTable)
{
    test::TestPage page;
    const std::vector<std::string> prices = {"Item             Qty       Price", "Bolts             12        0.40",
                                             "Nuts             140       12.00"};
    page.LayOut(prices, 100);
    page.LayOut(prices, 400);
    // A ruled 2 x 2 table between the two.
    page.AddPath({0, 250, 200, 290});
    page.AddPath({99, 250, 101, 290});
    page.AddPath({0, 269, 200, 271});
    page.AddText("North", {10, 255, 40, 265});
    page.AddText("South", {110, 255, 140, 265});
    page.AddText("481", {10, 275, 30, 285});
    page.AddText("186", {110, 275, 130, 285});
    SortList(page.Texts(), CompareTextPos);
    DetectTables(page.Record(), TableOptions{false, true});
    std::vector<std::string> written;
    for (const Table* table : page.Tables())
        if (!table->cells.empty())
            written.push_back(WriteTable(*table, "\t"));
    const std::string whitespace = "Item\tQty\tPrice\r\nBolts\t12\t0.40\r\nNuts\t140\t12.00";
    EXPECT_EQ(written, (std::vector<std::string>{whitespace, "North\tSouth\r\n481\t186", whitespace}));
}

// With open frames on too: a table given its sides because its rules stop
// short gives way to the table its white space lays out when its rows are
// not ruled (each cell a stack of lines), and stays when they are.
TEST(WhitespaceTables, AnOpenTableWithUnruledRowsGivesWay)
{
    struct Case {
        const char* name;
        std::vector<std::string> drawing;
        std::vector<std::string> written;
    };
    const std::string rule = "----------------------------------------";
    // The written form of the white-space table shared by the cases, including the Washers row.
    const std::string whitespace = "Item\tQty\tPrice\r\nBolts\t12\t0.40\r\nNuts\t140\t12.00\r\nWashers\t75\t0.05";
    // With the rows not ruled, the open table writes an empty string and the white-space table
    // follows it. With every row ruled, only the open table remains, and since its one column rule
    // splits only the first column, Qty and Price share a cell, as in "Qty Price".
    const Case cases[] = {
        {"rows not ruled",
         {rule, "Item             Qty       Price", rule, "Bolts             12        0.40",
          "Nuts             140       12.00", "Washers           75        0.05", rule},
         {"", whitespace}},
        {"every row ruled",
         {rule, "Item             Qty       Price", rule, "Bolts             12        0.40", rule,
          "Nuts             140       12.00", rule, "Washers           75        0.05", rule},
         {"Item\tQty Price\r\nBolts\t12 0.40\r\nNuts\t140 12.00\r\nWashers\t75 0.05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestPage page;
        page.LayOut(c.drawing);
        page.AddPath(test::V(60, 95, 160));  // the one column rule; no side rules
        SortList(page.Texts(), CompareTextPos);
        // The first option field turns on open frames and the second turns on the white-space
        // search, so both run here.
        DetectTables(page.Record(), TableOptions{true, true});
        std::vector<std::string> written;
        for (const Table* table : page.Tables())
            written.push_back(WriteTable(*table, "\t"));
        EXPECT_EQ(written, c.written);
    }
}

// With the second option false, a drawing that the first test finds as a table gives no table
// without rules.
TEST(WhitespaceTables, OffByDefault)
{
    EXPECT_EQ(WhitespaceTables({"Name        City          Code", "Anna        Lyon          A1",
                                "Bernard     Marseille     B22", "Chloe       Nice          C3"},
                               false),
              std::vector<std::string>{});
}

// A table between two rules above a paragraph beside margin notes, as
// drawn for the findings test.
void LayOutTableAndProse(test::TestPage& page)
{
    // The table between its two rules is laid out at the default top, and the prose is laid out at
    // 300, well below it.
    page.LayOut({"------------------------------------",
                 "Item             Qty       Price",
                 "Bolts             12        0.40",
                 "Nuts             140       12.00",
                 "Washers            8      110.25",
                 "------------------------------------"});
    page.LayOut({"The committee met on Tuesday to review the budget     p. 12",
                 "for the coming year and agreed that the reserve",
                 "should be kept at its present level until the audit   p. 14",
                 "is complete in the spring of next year so that the"},
                300);
    // Both layouts go on one page, so the texts are sorted once after both, before any detection.
    SortList(page.Texts(), CompareTextPos);
}

// Skips tables without cells so that pages can be compared by the tables that write rows.
std::vector<std::string> WrittenTables(test::TestPage& page)
{
    std::vector<std::string> written;
    for (const Table* table : page.Tables())
        if (!table->cells.empty())
            written.push_back(WriteTable(*table, "\t"));
    return written;
}

TEST(WhitespaceFindings, RecordTheHintsAndEveryBlockWithItsCorridorsAndWhy)
{
    test::TestPage page;
    LayOutTableAndProse(page);
    WhitespaceFindings findings;
    // This entry is left over from an earlier page. The block count checked below shows that a run
    // with the search on replaces it.
    findings.blocks.push_back({{0, 0, 1, 1}, {}, Rejection::kList});  // an earlier page's
    DetectTables(page.Record(), TableOptions{false, true}, &findings);

    // The two hints are the dashed rules just above and just below the table, at 99 and 147.
    ASSERT_EQ(findings.hints.horizontals.size(), 2u);
    EXPECT_EQ(findings.hints.horizontals[0].y1, 99);
    EXPECT_EQ(findings.hints.horizontals[1].y1, 147);
    EXPECT_TRUE(findings.hints.verticals.empty());
    ASSERT_EQ(findings.blocks.size(), 2u);

    const WhitespaceBlock& table = findings.blocks[0];
    EXPECT_EQ(table.rejection, Rejection::kNone);
    // The table's area runs from the top of its first row at 100 to 146, just inside the lower
    // rule at 147.
    EXPECT_EQ((test::Box{table.area.x1, table.area.y1, table.area.x2, table.area.y2}), (test::Box{0, 100, 160, 146}));
    ASSERT_EQ(table.corridors.size(), 2u);
    // "Washers" ends at 35 and "Qty" starts at 85; "140" ends at 100 and
    // "Price" starts at 135.
    EXPECT_GE(table.corridors[0].x1, 35);
    EXPECT_LE(table.corridors[0].x2, 85);
    EXPECT_GE(table.corridors[1].x1, 100);
    EXPECT_LE(table.corridors[1].x2, 135);

    const WhitespaceBlock& prose = findings.blocks[1];
    EXPECT_EQ(prose.rejection, Rejection::kProse);
    EXPECT_EQ(RejectionReason(prose.rejection), "prose");
    // The prose block reaches 295 to take in the margin notes. Its single corridor, between 255
    // and 270, is the gap before "p. 12" and "p. 14".
    EXPECT_EQ((test::Box{prose.area.x1, prose.area.y1, prose.area.x2, prose.area.y2}), (test::Box{0, 300, 295, 346}));
    ASSERT_EQ(prose.corridors.size(), 1u);
    EXPECT_GE(prose.corridors[0].x1, 255);
    EXPECT_LE(prose.corridors[0].x2, 270);
}

// The same page is detected with and without a findings record, and both must write the same
// tables. With the search off, a findings record that is passed in keeps its old entry.
TEST(WhitespaceFindings, RecordingThemChangesNoTable)
{
    test::TestPage recorded, plain;
    LayOutTableAndProse(recorded);
    LayOutTableAndProse(plain);
    WhitespaceFindings findings;
    DetectTables(recorded.Record(), TableOptions{false, true}, &findings);
    DetectTables(plain.Record(), TableOptions{false, true});
    EXPECT_EQ(WrittenTables(recorded), WrittenTables(plain));
    EXPECT_EQ(WrittenTables(plain), (std::vector<std::string>{
                                        "Item\tQty\tPrice\r\nBolts\t12\t0.40\r\nNuts\t140\t12.00\r\n"
                                        "Washers\t8\t110.25"}));

    WhitespaceFindings untouched;
    untouched.blocks.push_back({{0, 0, 1, 1}, {}, Rejection::kList});
    test::TestPage off;
    LayOutTableAndProse(off);
    // The second option false turns the white-space search off, so the entry added above is still
    // the only block afterwards.
    DetectTables(off.Record(), TableOptions{false, false}, &untouched);
    EXPECT_EQ(untouched.blocks.size(), 1u) << "the search does not run, so it records nothing";
}

}  // namespace
}  // namespace gridwise
