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
// is exactly the table's rows; without a side rule the table is open there.
void writeTablePdf(const fs::path& path, const std::vector<std::vector<std::string>>& cells,
                   bool leftSide = true, bool rightSide = true) {
    Document document;
    RuledTable table;
    table.columnWidths = {110, 90, 90};
    table.cells = cells;
    table.leftSide = leftSide;
    table.rightSide = rightSide;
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

// The rows run past the outer column rules by several points where no side
// rule is drawn.
TEST_F(GridwiseTest, OpenFramesWritesTheRowsOfATableWithOpenSides) {
    struct Case {
        const char* name;
        bool leftSide, rightSide;
        std::vector<std::string> options;
        std::string expected;
    };
    const Case cases[] = {
        {"open on both sides", false, false, {"--open-frames"}, kPartsWithTabs},
        {"open on the left", false, true, {"-o"}, kPartsWithTabs},
        {"open on the right", true, false, {"-o"}, kPartsWithTabs},
        {"closed", true, true, {"-o"}, kPartsWithTabs},
        // Only the middle column has cells: the rows come out as free
        // text, and the first row's label is lost beside them.
        {"open on both sides, without the option", false, false, {},
         std::string(42, ' ') + "Qty" + std::string(16, ' ') + "Price\r\n" + std::string(17, ' ') + "Bolt" +
             std::string(20, ' ') + "12" + std::string(18, ' ') + "0.40\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTablePdf(at("parts.pdf"), kParts, c.leftSide, c.rightSide);
        std::vector<std::string> arguments = c.options;
        arguments.push_back(at("parts.pdf").string());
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

// Each example gives expected/NAME.txt without options and, where
// expected/NAME.SWITCH.txt exists, that text with --SWITCH.
TEST_F(GridwiseTest, TheBundledExamplesGiveTheirExpectedText) {
    const fs::path examples = GRIDWISE_EXAMPLES_DIR;
    const std::string switches[] = {"", "open-frames"};
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() != ".pdf") continue;
        const fs::path copy = at(entry.path().filename().string());
        fs::copy_file(entry.path(), copy);
        for (const std::string& option : switches) {
            const std::string stem = entry.path().stem().string();
            const fs::path expected =
                examples / "expected" / ((option.empty() ? stem : stem + "." + option) + ".txt");
            if (!option.empty() && !fs::exists(expected)) continue;
            SCOPED_TRACE(expected.filename().string());
            std::vector<std::string> arguments = {"-q", copy.string()};
            if (!option.empty()) arguments.insert(arguments.begin(), "--" + option);
            const Finished run = runWithPipes(kLauncher, arguments);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(readFile(fs::path(copy).replace_extension(".txt")), readFile(expected));
            ++checked;
        }
    }
    EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace gridwise::cli::test
