// End-to-end tests of the gridwise command: the real launcher runs the real
// pdfhost, plug-in and engine on PDF files written for each test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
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

// Runs the launcher so that a read-only folder refuses it: as root, without
// the capabilities that let root write anywhere (setpriv drops them for the
// launcher and everything it starts). Empty when that cannot be done here.
std::vector<std::string> readOnlyRespectingCommand() {
    if (geteuid() != 0) return {kLauncher};
    const std::vector<std::string> command{"/usr/bin/setpriv", "--inh-caps=-dac_override,-dac_read_search",
                                           "--bounding-set=-dac_override,-dac_read_search", "--"};
    std::vector<std::string> probe(command.begin() + 1, command.end());
    probe.push_back("/bin/true");
    if (runWithPipes(command.front(), probe).status != 0) return {};
    std::vector<std::string> withLauncher = command;
    withLauncher.push_back(kLauncher);
    return withLauncher;
}

std::vector<std::string> scratchFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".gridwise-")) names.push_back(entry.path().string());
    return names;
}

TEST_F(GridwiseTest, HostileFilesFailAloneWithTheirReasonsAndNoTextIsHalfWritten) {
    const fs::path batch = at("batch");
    fs::create_directories(batch);
    const auto tableDocument = [] {
        Document document;
        RuledTable table;
        table.columnWidths = {110, 90, 90};
        table.cells = kParts;
        document.addPage().ruledTable(table);
        return document;
    };
    const std::string earlier = "earlier text\r\n";

    tableDocument().save((batch / "good.pdf").string());
    tableDocument().saveOwnerLocked((batch / "owner-password-only.pdf").string(), "owner");
    tableDocument().save((batch / "user-password.pdf").string(), {.userPassword = "user"});
    std::ofstream(batch / "user-password.txt", std::ios::binary) << earlier;
    writeTruncatedPdf((batch / "truncated.pdf").string(), tableReport(3));
    tableDocument().saveWithBrokenCrossReference((batch / "broken-xref.pdf").string());
    Document().save((batch / "zero-pages.pdf").string());
    Document emptyPage;
    emptyPage.addPage();
    emptyPage.save((batch / "empty-content.pdf").string());
    // 14,400 inches square, the table near its lower left corner (the
    // host's coordinates end at 32,768 points).
    Document huge = tableDocument();
    huge.pages().front().mediaBox = {0, 0, 1036800, 1036800};
    huge.save((batch / "huge-page.pdf").string());
    Document unmapped = tableDocument();
    unmapped.pages().front().text(Font::kCjkNoUnicode, 12, 72, 500, "\u4e2d\u6587");
    unmapped.save((batch / "no-unicode-map.pdf").string());

    const fs::path readOnly = at("read-only");
    fs::create_directories(readOnly);
    tableDocument().save((readOnly / "beside.pdf").string());
    std::ofstream(readOnly / "beside.txt", std::ios::binary) << earlier;
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    std::vector<std::string> command = readOnlyRespectingCommand();
    std::vector<std::string> arguments{batch.string()};
    if (command.empty()) {
        std::cerr << "Root here cannot give up writing anywhere: the read-only folder is left out\n";
        command = {kLauncher};
    } else {
        arguments.push_back((readOnly / "beside.pdf").string());
    }
    const std::string program = command.front();
    command.erase(command.begin());
    command.insert(command.end(), arguments.begin(), arguments.end());
    const Finished run = runWithPipes(program, command);
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(readFile(batch / "good.txt"), kPartsWithTabs);
    EXPECT_EQ(readFile(batch / "owner-password-only.txt"), kPartsWithTabs);
    EXPECT_EQ(readFile(batch / "broken-xref.txt"), kPartsWithTabs);
    EXPECT_EQ(readFile(batch / "empty-content.txt"), "");
    EXPECT_EQ(readFile(batch / "huge-page.txt"), kPartsWithTabs);
    EXPECT_EQ(readFile(batch / "no-unicode-map.txt"), kPartsWithTabs);
    EXPECT_EQ(readFile(batch / "user-password.txt"), earlier);
    EXPECT_EQ(readFile(readOnly / "beside.txt"), earlier);
    EXPECT_FALSE(fs::exists(batch / "truncated.txt"));
    EXPECT_FALSE(fs::exists(batch / "zero-pages.txt"));
    EXPECT_EQ(scratchFilesIn(batch), std::vector<std::string>{});
    EXPECT_EQ(scratchFilesIn(readOnly), std::vector<std::string>{});

    // Each bad file is named, and the host's alert before says why.
    struct Failure {
        fs::path file;
        std::string alert;
    };
    const auto cannotOpen = [](const fs::path& file, const std::string& reason) {
        return Failure{file, "Cannot convert " + file.string() + ": Cannot open \"" + file.string() + "\": " + reason};
    };
    std::vector<Failure> failures = {
        cannotOpen(batch / "user-password.pdf", "the document is password-protected"),
        cannotOpen(batch / "truncated.pdf", "the file is damaged"),
        cannotOpen(batch / "zero-pages.pdf", "the file is damaged (it has no pages)"),
    };
    if (arguments.size() > 1)
        failures.push_back({readOnly / "beside.pdf", "Cannot write " + (readOnly / "beside.txt").string() +
                                                         ": Permission denied"});
    for (const Failure& failure : failures) {
        EXPECT_TRUE(contains(run.err, "pdfhost: alert: " + failure.alert + "\n")) << run.err;
        EXPECT_TRUE(contains(run.err, "gridwise: not converted: " + failure.file.string() + "\n")) << run.err;
    }
    for (const std::string good : {"good", "owner-password-only", "broken-xref", "empty-content", "huge-page",
                                   "no-unicode-map"})
        EXPECT_FALSE(contains(run.err, good + ".pdf")) << run.err;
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
