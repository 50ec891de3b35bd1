// How the white-space search reads the cells of a table: fixed-width text
// cut at its columns, rules drawn with characters, leader dots and
// columns of numbers set close together.
#include <gtest/gtest.h>

#include "detect_tables.h"
#include "list_sort.h"
#include "run_text.h"
#include "table_writer.h"
#include "test_page.h"
#include "whitespace_lines.h"
#include "whitespace_run_pieces.h"

namespace gridwise {
namespace {

constexpr int32_t kPitch = 5, kLineStep = 12, kHeight = 10;

// Adds each line as one run, the way fixed-width text is drawn: from its
// first character that is not a blank to its end, 5 points a character,
// blanks and all. An empty line leaves a line free.
void AddWholeLines(test::TestPage& page, const std::vector<std::string>& lines, int32_t top = 100)
{
    int32_t y = top;
    for (const std::string& line : lines) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos) {
            const int32_t x1 = int32_t(start) * kPitch;
            page.AddText(line.substr(start), {x1, y, x1 + int32_t(line.size() - start) * kPitch, y + kHeight});
        }
        y += kLineStep;
    }
}

// The rows of every table found by white space, tab-delimited, one string
// per table.
std::vector<std::string> WhitespaceRows(test::TestPage& page)
{
    SortList(page.Texts(), CompareTextPos);
    DetectTables(page.Record(), TableOptions{false, true});
    std::vector<std::string> found;
    for (const Table* table : page.Tables())
        if (table->verticals.empty() && table->horizontals.empty() && !table->cells.empty())
            found.push_back(WriteTable(*table, "\t"));
    return found;
}

struct Piece {
    std::string text;
    int32_t x1, x2;
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& piece)
{
    return out << "'" << piece.text << "' " << piece.x1 << ".." << piece.x2;
}

std::vector<Piece> PiecesOf(const std::vector<TextRecord*>& runs)
{
    std::vector<Piece> pieces;
    for (const TextRecord* run : runs)
        pieces.push_back({std::string(TextOf(*run)), run->x1, run->x2});
    return pieces;
}

TEST(WhitespaceRunPieces, CutsAtBlankGapsThatLineUpAndTakesCharacterRulesAsHints)
{
    test::TestPage page;
    AddWholeLines(page, {"Name     Qty   Note",
                         "=================",
                         "Bolt      12   ok",
                         "Nut        7   see  below",
                         "Washer   140   ok"});
    const std::vector<TextRecord*> runs = page.Texts();
    const CutRuns cut = CutFixedWidthRuns(runs, GroupLines(runs), 8);

    // "see  below" keeps its double blank: no other line is white there.
    const std::vector<Piece> expected = {
        {"Name", 0, 20},  {"Qty", 45, 60},  {"Note", 75, 95},        {"Bolt", 0, 20},    {"12", 50, 60},
        {"ok", 75, 85},   {"Nut", 0, 15},   {"7", 55, 60},           {"see  below", 75, 125},
        {"Washer", 0, 30}, {"140", 45, 60}, {"ok", 75, 85}};
    EXPECT_EQ(PiecesOf(cut.runs), expected);
    ASSERT_EQ(cut.ruleHints.size(), 1u);
    EXPECT_EQ(cut.ruleHints[0].x1, 0);
    EXPECT_EQ(cut.ruleHints[0].x2, 85);
    EXPECT_EQ(cut.replaced.size(), 5u);
    EXPECT_TRUE(cut.replaced.at(runs[1]).empty());
    // Placing texts in cells takes the pieces for the page's own runs.
    EXPECT_EQ(PiecesOf(TextsToPlace(page.Texts(), cut)), expected);
}

TEST(WhitespaceRunPieces, LeaveRunsWithoutBlankGapsLeadersOrRulesAlone)
{
    test::TestPage page;
    AddWholeLines(page, {"One line of text.", "---", "Another line, and a third."});
    const std::vector<TextRecord*> runs = page.Texts();
    const CutRuns cut = CutFixedWidthRuns(runs, GroupLines(runs), 8);
    EXPECT_EQ(cut.runs, runs);  // "---" is shorter than a hint: it stays text
    EXPECT_TRUE(cut.replaced.empty());
    EXPECT_TRUE(cut.ruleHints.empty());
    EXPECT_TRUE(cut.pieces.empty());
}

TEST(WhitespaceRunPieces, CutLeaderDotsOutOfEveryRun)
{
    test::TestPage page;
    AddWholeLines(page, {"Total.......12", "Wait... and see", "Rate . . . . . 3.5"});
    const std::vector<TextRecord*> runs = page.Texts();
    const CutRuns cut = CutFixedWidthRuns(runs, GroupLines(runs), 8);
    const std::vector<Piece> expected = {
        {"Total", 0, 25}, {"12", 60, 70}, {"Wait... and see", 0, 75}, {"Rate", 0, 20}, {"3.5", 75, 90}};
    EXPECT_EQ(PiecesOf(cut.runs), expected);
}

// A leader drawn as a run of its own and a rule drawn with characters
// are left out of the cells; the table whose box holds such a run takes
// it, so it is not written again beside the table. A piece no cell holds
// stays with the cut.
TEST(WhitespaceRunPieces, TablesTakeThePiecesTheirCellsHoldAndTheRunsLeftOutInsideThem)
{
    test::TestPage page;
    AddWholeLines(page, {"Name     Qty   Note", "Bolt      12   ok", "Nut        7   ok", "=================="});
    TextRecord* leader = page.AddText("........", {25, 112, 45, 122});  // between "Bolt" and "12"
    const std::vector<TextRecord*> runs = page.Texts();
    CutRuns cut = CutFixedWidthRuns(runs, GroupLines(runs), 8);
    ASSERT_TRUE(cut.replaced.count(leader));
    ASSERT_TRUE(cut.replaced.at(leader).empty());
    TextRecord* bolt = cut.replaced.at(runs[1]).front();
    Table table;
    table.x1 = 0;
    table.y1 = 100;
    table.x2 = 95;
    table.y2 = 134;  // down to the line of "Nut": the rule lies below the box
    Cell cell{0, 112, 40, 122, {bolt}};
    table.cells = {&cell};
    GivePiecesToTables(cut, {&table});
    ASSERT_EQ(table.runPieces.size(), 1u);
    EXPECT_EQ(table.runPieces[0]->text, "Bolt");
    EXPECT_EQ(table.runPieces[0]->run, runs[1]);
    EXPECT_EQ(table.leftOutRuns, (std::vector<const TextRecord*>{leader}));
}

struct PageCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> tables;
};

TEST(WhitespaceCells, FixedWidthTextLeaderDotsAndContents)
{
    const PageCase cases[] = {
        {"a fixed-width report: columns padded with blanks, rules drawn with characters",
         {"DAILY STOCK REPORT                          PAGE 1",
          "",
          "==========================================",
          "PART            NORTH     SOUTH     TOTAL",
          "==========================================",
          "HEX BOLT M8       481       186       667",
          "HEX NUT M8        592       311       903",
          "WASHER             75      1204      1279",
          "------------------------------------------",
          "TOTAL            1148      1701      2849",
          "------------------------------------------"},
         {"PART\tNORTH\tSOUTH\tTOTAL\r\nHEX BOLT M8\t481\t186\t667\r\nHEX NUT M8\t592\t311\t903\r\n"
          "WASHER\t75\t1204\t1279\r\nTOTAL\t1148\t1701\t2849"}},
        {"fixed-width prose with two blanks after each sentence",
         {"The board met on Tuesday.  It heard the report of",
          "the auditor and the treasurer.  Both said that the",
          "reserve is sound.  The members agreed to keep it at",
          "its present level.  The next meeting is in June and",
          "will review the budget.  Minutes were taken by the"},
         {}},
        {"key figures with leader dots before two columns of values",
         {"Population ............   1,204   1,310",
          "Households .......        512     530",
          "Schools ...............    14      15",
          "Hospitals .........         2       3"},
         {"Population\t1,204\t1,310\r\nHouseholds\t512\t530\r\nSchools\t14\t15\r\nHospitals\t2\t3"}},
        {"a table of contents with leader dots",
         {"Introduction ....................  1",
          "Methods and materials ...........  5",
          "Results .........................  9",
          "Discussion ...................... 14",
          "References ...................... 21"},
         {}},
        {"a numbered table of contents",
         {"1.    Introduction .................  1",
          "      1.1. Scope .................... 2",
          "      1.2. Terms .................... 4",
          "2.    Methods ......................  5",
          "      2.1. Sampling ................. 7"},
         {}},
        {"numbers whose last column rises, without leaders: a table",
         {"Region      Sites   Staff",
          "North          4      12",
          "South          6      15",
          "East           3      20"},
         {"Region\tSites\tStaff\r\nNorth\t4\t12\r\nSouth\t6\t15\r\nEast\t3\t20"}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestPage page;
        AddWholeLines(page, c.lines);
        EXPECT_EQ(WhitespaceRows(page), c.tables);
    }
}

// One run per piece of text, at x, on the line at y.
struct Placed {
    int32_t x;
    std::string text;
};

void AddLine(test::TestPage& page, int32_t y, const std::vector<Placed>& runs, int32_t pitch = kPitch)
{
    for (const Placed& run : runs)
        page.AddText(run.text, {run.x, y, run.x + int32_t(run.text.size()) * pitch, y + kHeight});
}

TEST(WhitespaceCells, NumberColumnsSetCloseTogetherStayApart)
{
    struct GapCase {
        const char* name;
        int32_t gap;  // between the two right-aligned columns, in points
        std::vector<std::string> tables;
    };
    const std::string apart = "Region\tVotes\tShare\tLeader\r\nNorth\t2,714,654\t45.1%\tAmes\r\n"
                              "South\t981,302\t38.0%\tBerg\r\nEast\t45,001\t9.7%\tCole";
    const GapCase cases[] = {
        {"6 points", 6, {apart}},
        {"5 points", 5, {apart}},
        // As near as the blank between two words: one column.
        {"3 points", 3,
         {"Region\tVotes Share\tLeader\r\nNorth\t2,714,654 45.1%\tAmes\r\nSouth\t981,302 38.0%\tBerg\r\n"
          "East\t45,001 9.7%\tCole"}},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestPage page;
        const std::vector<std::vector<std::string>> rows = {{"Region", "Votes", "Share", "Leader"},
                                                            {"North", "2,714,654", "45.1%", "Ames"},
                                                            {"South", "981,302", "38.0%", "Berg"},
                                                            {"East", "45,001", "9.7%", "Cole"}};
        const int32_t votesRight = 200, shareRight = votesRight + c.gap + 5 * kPitch;
        int32_t y = 100;
        for (const auto& row : rows) {
            const auto rightAligned = [](int32_t right, const std::string& text) {
                return Placed{right - int32_t(text.size()) * kPitch, text};
            };
            AddLine(page, y,
                    {{20, row[0]}, rightAligned(votesRight, row[1]), rightAligned(shareRight, row[2]),
                     {shareRight + 40, row[3]}});
            y += kLineStep;
        }
        EXPECT_EQ(WhitespaceRows(page), c.tables);
    }
}

TEST(WhitespaceCells, WordsSetCloseTogetherAreNoColumns)
{
    // Words 6 points apart, lined up down four lines: narrower than the
    // least gap and not numbers, so they part no columns.
    test::TestPage page;
    int32_t y = 100;
    for (const std::vector<Placed>& line :
         {std::vector<Placed>{{20, "alpha"}, {51, "beta"}, {77, "gamma"}}, {{20, "delta"}, {51, "iota"}, {77, "kappa"}},
          {{20, "sigma"}, {51, "zeta"}, {77, "omega"}}, {{20, "theta"}, {51, "beta"}, {77, "gamma"}}}) {
        AddLine(page, y, line);
        y += kLineStep;
    }
    EXPECT_TRUE(WhitespaceRows(page).empty());
}

// The rows of the tables found on a page drawn as fixed-pitch lines (two
// blanks part runs), with extra rules.
std::vector<std::string> DrawnTables(const std::vector<std::string>& drawing, const std::vector<test::Box>& rules)
{
    test::TestPage page;
    page.LayOut(drawing);
    for (const test::Box& rule : rules)
        page.AddPath(rule);
    return WhitespaceRows(page);
}

TEST(WhitespaceCells, GroupHeadersAreRowsOfTheirOwn)
{
    const std::vector<std::string> body = {
        "Item       2022      2023      2022      2023",
        "--------------------------------------------",
        "Bolts        10        12         5         6",
        "Nuts          7         9         3         4",
        "Screws        1         2         8         9",
        "--------------------------------------------"};
    const std::string rows = "Item\t2022\t2023\t2022\t2023\r\nBolts\t10\t12\t5\t6\r\nNuts\t7\t9\t3\t4\r\nScrews\t1\t2\t8\t9";
    struct GroupCase {
        const char* name;
        std::vector<std::string> head;
        std::vector<test::Box> rules;
        std::string table;
    };
    // The drawing's lines start at y 100, 12 points apart.
    const GroupCase cases[] = {
        {"between rules", {"--------------------------------------------", "               Domestic            Foreign"},
         {}, "Domestic\tForeign\r\n" + rows},
        {"between rules, a short rule under each group",
         {"--------------------------------------------", "               Domestic            Foreign"},
         {test::H(121, 55, 125), test::H(121, 155, 225)}, "Domestic\tForeign\r\n" + rows},
        {"between rules, each group in the white between its two columns",
         {"--------------------------------------------", "                Dom" + std::string(17, ' ') + "For"}, {},
         "Dom\tFor\r\n" + rows},
        // Each group in the first column it reaches into.
        {"without rules, groups set to the left", {"           Domestic            Foreign"}, {},
         "Domestic\t\tForeign\t\r\n" + rows},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> drawing = c.head;
        for (const std::string& line : body)
            if (!c.head.front().starts_with(' ') || line.front() != '-')
                drawing.push_back(line);
        EXPECT_EQ(DrawnTables(drawing, c.rules), std::vector<std::string>{c.table});
    }
}

TEST(WhitespaceCells, WrappedLabelsAreOneCell)
{
    const std::vector<std::string> drawing = {
        "Part                      Qty     Price",
        "Hex bolt M8, zinc         481      0.40",
        "plated",
        "Hex nut M8                592      0.12",
        "Spring washer for-       1204      0.05",
        "Heavy loads",
        "Fasteners",
        "Cap                        75      1.10",
        "Threaded rod, one",
        "metre long                 75      3.20",
    };
    // "Fasteners" heads the rows below it: its text goes on from nothing.
    EXPECT_EQ(DrawnTables(drawing, {}),
              std::vector<std::string>{"Part\tQty\tPrice\r\nHex bolt M8, zinc plated\t481\t0.40\r\nHex nut M8\t592\t0.12\r\n"
                                       "Spring washer for- Heavy loads\t1204\t0.05\r\nFasteners\t\t\r\nCap\t75\t1.10\r\n"
                                       "Threaded rod, one metre long\t75\t3.20"});
}

TEST(WhitespaceCells, RulesUnderRowsWithWrappedCellsKeepOneTable)
{
    const std::vector<std::string> drawing = {
        "Animal                 Action       Result",
        "----------------------------------------------",
        "Cat                    Says         Meow",
        "----------------------------------------------",
        "Parastratiosphecomyia  Says         bzzzz",
        "stratiosphecomyioides",
        "----------------------------------------------",
        "Fox                    Says         Ring-",
        "                                    ding-",
        "                                    ding",
        "----------------------------------------------",
        "Dog                    Says         Woof",
        "----------------------------------------------",
    };
    // The head stands alone above the first rule: that rule rules it off
    // as the table's first row.
    EXPECT_EQ(DrawnTables(drawing, {}),
              std::vector<std::string>{"Animal\tAction\tResult\r\nCat\tSays\tMeow\r\n"
                                       "Parastratiosphecomyia stratiosphecomyioides\tSays\tbzzzz\r\n"
                                       "Fox\tSays\tRing- ding- ding\r\nDog\tSays\tWoof"});
    // A title of one run above the first rule is no head: it stays out.
    std::vector<std::string> titled = drawing;
    titled.front() = "Sounds that animals make";
    EXPECT_EQ(DrawnTables(titled, {}),
              std::vector<std::string>{"Cat\tSays\tMeow\r\nParastratiosphecomyia stratiosphecomyioides\tSays\tbzzzz\r\n"
                                       "Fox\tSays\tRing- ding- ding\r\nDog\tSays\tWoof"});
}

}  // namespace
}  // namespace gridwise
