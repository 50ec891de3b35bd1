// End-to-end tests of the gridwise command: the real launcher runs the real
// pdfhost, plug-in and engine on PDF files written for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_program.h"
#include "test_pdf.h"

namespace gridwise::cli::test {
namespace {

namespace fs = std::filesystem;
using namespace gridwise::testpdf;

const std::string kLauncher = GRIDWISE_LAUNCHER;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A page that holds one ruled table and nothing else, so that its text file
// is exactly the table's rows.
void writeTablePdf(const fs::path& path, const std::vector<std::vector<std::string>>& cells) {
    Document document;
    RuledTable table;
    table.columnWidths = {110, 90, 90};
    table.cells = cells;
    document.addPage().ruledTable(table);
    document.save(path.string());
}

const std::vector<std::vector<std::string>> kParts = {{"Part", "Qty", "Price"}, {"Bolt", "12", "0.40"}};
const std::string kPartsWithTabs = "Part\tQty\tPrice\r\nBolt\t12\t0.40\r\n";

class GridwiseTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("gridwise-cli-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path at(const std::string& name) const { return dir_ / name; }
    fs::path tablePdf(const std::string& name, const std::vector<std::vector<std::string>>& cells = kParts) const {
        writeTablePdf(at(name), cells);
        return at(name);
    }

    fs::path dir_;
};

TEST_F(GridwiseTest, EachDelimiterSpellingReachesTheTableRows) {
    struct Case {
        std::vector<std::string> options;
        std::string expected;
    };
    const Case cases[] = {
        {{}, kPartsWithTabs},
        {{"-d", "tab"}, kPartsWithTabs},
        {{"--delimiter", "comma"}, "Part,Qty,Price\r\nBolt,12,0.40\r\n"},
        {{"--delimiter=semicolon"}, "Part;Qty;Price\r\nBolt;12;0.40\r\n"},
        {{"-d", "blank"}, "Part Qty Price\r\nBolt 12 0.40\r\n"},
        {{"-d", "||"}, "Part||Qty||Price\r\nBolt||12||0.40\r\n"},
        {{"--delimiter", ""}, "PartQtyPrice\r\nBolt120.40\r\n"},
    };
    const fs::path pdf = tablePdf("parts.pdf");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> arguments = c.options;
        arguments.push_back(pdf.string());
        const Finished run = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(at("parts.txt")), c.expected);
    }
}

TEST_F(GridwiseTest, AFolderStandsForItsPdfFiles) {
    fs::create_directories(at("in/sub"));
    tablePdf("in/b.pdf");
    tablePdf("in/a.PDF", {{"Only", "one", "row"}});
    tablePdf("in/sub/c.pdf");
    std::ofstream(at("in/a.txt")) << "stale output";
    std::ofstream(at("in/notes.md")) << "not a PDF";

    const Finished run = runWithPipes(kLauncher, {"-q", at("in").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(at("in/a.txt")), "Only\tone\trow\r\n");
    EXPECT_EQ(readFile(at("in/b.txt")), kPartsWithTabs);
    EXPECT_FALSE(fs::exists(at("in/sub/c.txt")));
    EXPECT_EQ(readFile(at("in/notes.md")), "not a PDF");
}

TEST_F(GridwiseTest, BadUsageConvertsNothingAndSaysWhy) {
    const std::string good = tablePdf("good.pdf").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{good, at("missing.pdf").string()}, "gridwise: no such file: " + at("missing.pdf").string() + "\n"},
        {{"--frobnicate", good}, "gridwise: unknown option --frobnicate\n"},
        {{good, "-d"}, "gridwise: option -d needs a value\n"},
        {{"-q"}, "gridwise: no PDF files given\n"},
        {{good, at("empty").string()}, "gridwise: no PDF files in folder " + at("empty").string() + "\n"},
    };
    fs::create_directories(at("empty"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Finished run = runWithPipes(kLauncher, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.message + "Try 'gridwise --help' for more information.\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(at("good.txt")));
    }
}

TEST_F(GridwiseTest, ADamagedPdfAmongGoodOnesFailsAloneWithStatusOne) {
    tablePdf("1-good.pdf");
    writeDamagedPdf(at("2-damaged.pdf").string());
    Document locked;
    locked.addPage().text(Font::kHelvetica, 12, 72, 700, "secret");
    locked.save(at("3-locked.pdf").string(), {.userPassword = "pw"});
    tablePdf("4-good.pdf", {{"Last", "file", "here"}});

    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "not quiet");
        std::vector<std::string> arguments{dir_.string()};
        if (quiet) arguments.insert(arguments.begin(), "--quiet");
        const Finished run = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(readFile(at("1-good.txt")), kPartsWithTabs);
        EXPECT_EQ(readFile(at("4-good.txt")), "Last\tfile\there\r\n");
        EXPECT_FALSE(fs::exists(at("2-damaged.txt")));
        EXPECT_FALSE(fs::exists(at("3-locked.txt")));
        EXPECT_TRUE(contains(run.err, "gridwise: not converted: " + at("2-damaged.pdf").string() + "\n")) << run.err;
        EXPECT_TRUE(contains(run.err, "gridwise: not converted: " + at("3-locked.pdf").string() + "\n")) << run.err;
        EXPECT_FALSE(contains(run.err, "1-good")) << run.err;
        EXPECT_EQ(contains(run.err, "pdfhost: alert: OK!\n"), !quiet) << run.err;
        fs::remove(at("1-good.txt"));
        fs::remove(at("4-good.txt"));
    }
}

TEST_F(GridwiseTest, QuietSuccessPrintsNothing) {
    const Finished run = runWithPipes(kLauncher, {"--quiet", tablePdf("parts.pdf").string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(at("parts.txt")), kPartsWithTabs);
}

TEST_F(GridwiseTest, TheProgressLineShowsOnlyOnATerminal) {
    // The host mirrors the progress window every 200 ms, so the conversion
    // must last longer than that: more pages when the build is not slowed
    // down by the sanitizers.
    const std::string pdf = at("report.pdf").string();
    tableReport(GRIDWISE_PROGRESS_TEST_PAGES).save(pdf);

    const Finished piped = runWithPipes(kLauncher, {pdf});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err, "pdfhost: alert: OK!\n");
    EXPECT_EQ(piped.out, "");

    const Finished onTerminal = runOnTerminal(kLauncher, {pdf});
    EXPECT_EQ(onTerminal.status, 0) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "\r")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "Now Processing " + pdf)) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "File Process:1/1")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "Page Process:")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "pdfhost: alert: OK!")) << onTerminal.out;

    const Finished quietOnTerminal = runOnTerminal(kLauncher, {"-q", pdf});
    EXPECT_EQ(quietOnTerminal.status, 0) << quietOnTerminal.out;
    EXPECT_EQ(quietOnTerminal.out, "");
}

TEST_F(GridwiseTest, HelpAndVersionPrintAndConvertNothing) {
    const std::string pdf = tablePdf("parts.pdf").string();
    const Finished help = runWithPipes(kLauncher, {"--help", pdf});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: gridwise [OPTIONS] FILE.pdf|FOLDER...\n")) << help.out;
    EXPECT_TRUE(contains(help.out, "tab (the default), comma, semicolon, blank")) << help.out;
    EXPECT_EQ(help.err, "");

    const Finished version = runWithPipes(kLauncher, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "gridwise " GRIDWISE_VERSION "\n");
    EXPECT_FALSE(fs::exists(at("parts.txt")));
}

// A heading, a table laid out by white space with rules above and below
// its header and under its last row, and a closing line (heading and
// closing line of two runs each, as free text of one run is not written).
void writeWhitespaceTablePdf(const fs::path& path) {
    Document document;
    Page& page = document.addPage();
    page.text(Font::kHelvetica, 10, 72, 720, "Stock by warehouse");
    page.text(Font::kHelvetica, 10, 300, 720, "June");
    page.line(72, 706, 372, 706);
    const std::vector<std::vector<std::string>> rows = {
        {"Part", "North", "South"}, {"Hex bolt M8", "481", "186"}, {"Hex nut M8", "592", "311"}, {"Washer", "75", "1204"}};
    double y = 694;
    for (const auto& row : rows) {
        page.text(Font::kHelvetica, 10, 72, y, row[0]);
        page.text(Font::kHelvetica, 10, 220, y, row[1]);
        page.text(Font::kHelvetica, 10, 320, y, row[2]);
        y -= row == rows.front() ? 20 : 14;
        if (row == rows.front())
            page.line(72, y + 13, 372, y + 13);
    }
    page.line(72, y + 10, 372, y + 10);
    page.text(Font::kHelvetica, 10, 72, y - 16, "Counted on the last working day.");
    page.text(Font::kHelvetica, 10, 300, y - 16, "Page 1");
    document.save(path.string());
}

TEST_F(GridwiseTest, WhitespaceTablesAreWrittenAsRowsOnlyWhenAskedFor) {
    writeWhitespaceTablePdf(at("stock.pdf"));
    struct Case {
        std::vector<std::string> options;
        bool rows;
    };
    const Case cases[] = {{{}, false}, {{"-w"}, true}, {{"--whitespace-tables", "-d", "comma"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> arguments = c.options;
        arguments.push_back(at("stock.pdf").string());
        const Finished run = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string text = readFile(at("stock.txt"));
        const std::string sign = c.options.size() > 1 ? "," : "\t";
        const std::string table = "Part" + sign + "North" + sign + "South\r\nHex bolt M8" + sign + "481" + sign +
                                  "186\r\nHex nut M8" + sign + "592" + sign + "311\r\nWasher" + sign + "75" + sign +
                                  "1204\r\n";
        EXPECT_EQ(contains(text, table), c.rows) << text;
        EXPECT_TRUE(contains(text, "Stock by warehouse")) << text;
        EXPECT_TRUE(contains(text, "Counted on the last working day.")) << text;
        EXPECT_LT(text.find("Stock by warehouse"), text.find("Washer")) << text;
        EXPECT_LT(text.find("Washer"), text.find("Counted on")) << text;
    }
}

TEST_F(GridwiseTest, TheBundledExamplesGiveTheirExpectedText) {
    const fs::path examples = GRIDWISE_EXAMPLES_DIR;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() != ".pdf") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const fs::path copy = at(entry.path().filename().string());
        fs::copy_file(entry.path(), copy);
        const Finished run = runWithPipes(kLauncher, {"-q", copy.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        const fs::path expected = examples / "expected" / entry.path().filename().replace_extension(".txt");
        EXPECT_EQ(readFile(fs::path(copy).replace_extension(".txt")), readFile(expected));
        ++checked;
    }
    EXPECT_GE(checked, 2);
}

}  // namespace
}  // namespace gridwise::cli::test
