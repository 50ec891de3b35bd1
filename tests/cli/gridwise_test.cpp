// End-to-end tests of the gridwise command: the real launcher runs the real
// pdfhost, plug-in and engine on PDF files written for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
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

// The lines a run wrote on standard error, each whole.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(GridwiseTest, SeveralHostsWriteWhatOneWrites) {
    // Files of different sizes, so that the hosts share them unevenly.
    fs::create_directories(at("in"));
    tableReport(12).save(at("in/report-12.pdf").string());
    tableReport(3, 5).save(at("in/report-3.pdf").string());
    for (const std::string name : {"a", "b", "c", "d", "e"})
        writeTablePdf(at("in/" + name + ".pdf"), {{"File", name, "row"}, {"2", "3", "4"}});
    std::map<std::string, std::string> first;
    for (const std::string jobs : {"1", "2", "4"}) {
        SCOPED_TRACE("-j " + jobs);
        const Finished run = runWithPipes(kLauncher, {"-j", jobs, at("in").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "pdfhost: alert: OK!\n");
        std::map<std::string, std::string> outputs;
        for (const auto& entry : fs::directory_iterator(at("in")))
            if (entry.path().extension() == ".txt") outputs[entry.path().filename().string()] = readFile(entry.path());
        EXPECT_EQ(outputs.size(), 7u);
        if (first.empty()) first = outputs;
        else EXPECT_EQ(outputs, first);
        for (const auto& [name, text] : outputs) fs::remove(at("in/" + name));
    }
    EXPECT_EQ(first.at("a.txt"), "File\ta\trow\r\n2\t3\t4\r\n");

    // On a terminal the launcher draws one progress line for all hosts.
    const Finished onTerminal = runOnTerminal(kLauncher, {"-j", "2", at("in").string()});
    EXPECT_EQ(onTerminal.status, 0) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "\rFiles 0/7  Pages 0/20")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "\rFiles 7/7  Pages 20/20")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "pdfhost: alert: OK!")) << onTerminal.out;
}

TEST_F(GridwiseTest, AFailingFileAmongGoodOnesWithTwoHosts) {
    for (const std::string name : {"1-good", "3-good", "5-good"})
        writeTablePdf(at(name + ".pdf"), {{"Name", name, "x"}});
    writeDamagedPdf(at("2-damaged.pdf").string());
    writeTextFile(at("4-text.pdf").string(), "plain text, not a PDF\n");

    const Finished run = runWithPipes(kLauncher, {"--jobs=2", dir_.string()});
    EXPECT_EQ(run.status, 1) << run.err;
    for (const std::string name : {"1-good", "3-good", "5-good"})
        EXPECT_EQ(readFile(at(name + ".txt")), "Name\t" + name + "\tx\r\n");
    EXPECT_FALSE(fs::exists(at("2-damaged.txt")));
    EXPECT_FALSE(fs::exists(at("4-text.txt")));
    // Each file's message is a whole line; the run ends with the files not
    // converted, in the order given, and one closing note before them.
    std::vector<std::string> lines = linesOf(run.err);
    ASSERT_EQ(lines.size(), 5u) << run.err;
    std::sort(lines.begin(), lines.begin() + 2);
    EXPECT_TRUE(lines[0].starts_with("pdfhost: alert: Cannot convert " + at("2-damaged.pdf").string() + ": "))
        << run.err;
    EXPECT_TRUE(lines[1].starts_with("pdfhost: alert: Cannot convert " + at("4-text.pdf").string() + ": "))
        << run.err;
    EXPECT_EQ(lines[2], "pdfhost: alert: OK!");
    EXPECT_EQ(lines[3], "gridwise: not converted: " + at("2-damaged.pdf").string());
    EXPECT_EQ(lines[4], "gridwise: not converted: " + at("4-text.pdf").string());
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
