// The page driver and the output path with the batch options that change
// what is written: tables only, CSV fields, an output folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output_file.h"
#include "page_driver.h"
#include "test_page.h"

namespace gridwise {
namespace {

using test::Box;

struct Text {
    std::string text;
    Box box;
};

// A ruled grid of two rows and two columns from x 100 to 300 and y top to
// top + 60, and its four cell texts.
void AddGrid(test::TestPage& page, int32_t top, const std::vector<std::string>& cells)
{
    for (int32_t x : {100, 200, 300})
        page.AddPath({x - 1, top, x + 1, top + 60});
    for (int32_t y : {top, top + 30, top + 60})
        page.AddPath({100, y - 1, 300, y + 1});
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int32_t x = k % 2 == 0 ? 110 : 210;
        const int32_t y = top + (k < 2 ? 5 : 35);
        page.AddText(cells[k], {x, y, x + 10, y + 10});
    }
}

void AddLines(test::TestPage& page, const std::vector<Text>& texts)
{
    for (const Text& text : texts)
        page.AddText(text.text, text.box);
}

// Free text above, between and below two grids.
void FillTwoTables(test::TestPage& page)
{
    AddLines(page, {{"Intro", {0, 100, 30, 110}}, {"Text", {0, 120, 30, 130}}});
    AddGrid(page, 200, {"A", "B", "C", "D"});
    AddLines(page, {{"Between", {0, 300, 40, 310}}, {"tables", {0, 320, 40, 330}}});
    AddGrid(page, 400, {"E", "F", "G", "H"});
    AddLines(page, {{"End", {0, 500, 20, 510}}, {"Note", {0, 520, 20, 530}}});
}

void FillFreeTextOnly(test::TestPage& page)
{
    AddLines(page, {{"Only", {0, 100, 30, 110}}, {"prose", {0, 120, 30, 130}}});
}

std::vector<std::string> Process(void (*fill)(test::TestPage&), const BatchOptions& options,
                                 std::vector<std::string> lines = {})
{
    test::TestPage page;
    fill(page);
    AnalysedPage analysed;
    ProcessPage(page.Record(), options, nullptr, analysed);
    AppendTextLines(analysed, options, lines);
    return lines;
}

BatchOptions Chosen(bool tablesOnly, bool csv = false, std::string delimiter = "\t")
{
    BatchOptions options;
    options.tablesOnly = tablesOnly;
    options.format = csv ? OutputFormat::kCsv : OutputFormat::kText;
    options.delimiter = std::move(delimiter);
    return options;
}

BatchOptions TablesOnly()
{
    return Chosen(true);
}

TEST(PageDriverOptions, TablesOnlyLeavesOutFreeTextAndSeparatesTables)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Process(FillTwoTables, {}),
              (Lines{" Intro\r\n Text\r\n", "A\tB\r\nC\tD", " Between\r\n tables\r\n", "E\tF\r\nG\tH",
                     " End\r\n Note\r\n"}));
    EXPECT_EQ(Process(FillTwoTables, TablesOnly()), (Lines{"A\tB\r\nC\tD", "", "E\tF\r\nG\tH"}));
    EXPECT_EQ(Process(FillFreeTextOnly, TablesOnly()), Lines{});
    // A page without tables adds nothing, not even a separator; the next
    // page's first table is kept apart from the last one before it.
    const Lines afterOnePage = Process(FillFreeTextOnly, TablesOnly(), Process(FillTwoTables, TablesOnly()));
    EXPECT_EQ(Process(FillTwoTables, TablesOnly(), afterOnePage),
              (Lines{"A\tB\r\nC\tD", "", "E\tF\r\nG\tH", "", "A\tB\r\nC\tD", "", "E\tF\r\nG\tH"}));
}

// A page analysed alone, its blocks laid out after what earlier pages put
// into the text file: its first table is kept apart from them exactly when
// earlier pages wrote any.
TEST(PageDriverOptions, TablesOnlySeparatesFromEarlierPagesItDoesNotSee)
{
    using Lines = std::vector<std::string>;
    for (const Lines& earlier : {Lines{}, Lines{"X\tY"}}) {
        SCOPED_TRACE(earlier.size());
        Lines expected = earlier;
        if (!earlier.empty())
            expected.emplace_back();
        expected.insert(expected.end(), {"A\tB\r\nC\tD", "", "E\tF\r\nG\tH"});
        EXPECT_EQ(Process(FillTwoTables, TablesOnly(), earlier), expected);
    }
}

void FillSpecialCells(test::TestPage& page)
{
    AddLines(page, {{"He said \"so\", twice", {0, 100, 90, 110}}, {"plain", {0, 120, 30, 130}}});
    AddGrid(page, 200, {"Smith, J.", "say \"hi\"", "1,234", "plain"});
}

TEST(PageDriverOptions, CsvQuotesCellsAndFreeTextLines)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Process(FillSpecialCells, Chosen(false, true, ",")),
              (Lines{"\" He said \"\"so\"\", twice\"\r\n\" plain\"\r\n",
                     "\"Smith, J.\",\"say \"\"hi\"\"\"\r\n\"1,234\",plain"}));
    EXPECT_EQ(Process(FillSpecialCells, Chosen(true, true)), (Lines{"Smith, J.\t\"say \"\"hi\"\"\"\r\n1,234\tplain"}));
}

TEST(OutputPath, FollowsTheOutputFolderAndTheFormat)
{
    constexpr OutputFormat kCsv = OutputFormat::kCsv;
    constexpr OutputFormat kText = OutputFormat::kText;
    struct Case {
        std::string folder;
        OutputFormat format;
        std::string pdf;
        std::string expected;
    };
    const Case cases[] = {
        {"", kText, "/in/report.pdf", "/in/report.txt"},
        {"", kCsv, "/in/report.pdf", "/in/report.csv"},
        {"", OutputFormat::kJson, "/in/report.pdf", "/in/report.json"},
        {"/out", OutputFormat::kXlsx, "/in/report.PDF", "/out/report.xlsx"},
        {"/out", kText, "/in/report.PDF", "/out/report.txt"},
        {"/out/", kCsv, "/in/two.dots.pdf", "/out/two.dots.csv"},
        {"/out", kText, "report", "/out/report.txt"},
        {"/o.d", kText, "/in/noext", "/o.d/noext.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pdf);
        BatchOptions options;
        options.outputFolder = c.folder;
        options.format = c.format;
        EXPECT_EQ(OutputPath(c.pdf, options), c.expected);
    }
}

}  // namespace
}  // namespace gridwise
