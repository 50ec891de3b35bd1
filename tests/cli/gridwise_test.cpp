// End-to-end tests of the gridwise command: the real launcher runs the real
// pdfhost, plug-in and engine on PDF files written for each test.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "page_picture.h"
#include "picture_pixels.h"
#include "run_program.h"
#include "test_pdf.h"
#include "test_scan.h"

namespace gridwise::cli::test {
namespace {

namespace fs = std::filesystem;
using namespace gridwise::testpdf;
using gridwise::testpictures::tintedPixels;

// Path of the launcher as the build defines it. Every test case runs this one program with its
// arguments, so each check covers the full command and not a library call.
const std::string kLauncher = GRIDWISE_LAUNCHER;

// Reads the file as raw bytes with no newline translation, so the CR LF line ends of the outputs
// are compared exactly. A missing file yields an empty string, not an error, so tests that must
// tell "absent" from "empty" also check fs::exists.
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
    // Three columns of 110, 90 and 90 points. Every caller passes rows of three texts to fit them.
    table.columnWidths = {110, 90, 90};
    table.cells = cells;
    table.leftSide = leftSide;
    table.rightSide = rightSide;
    document.addPage().ruledTable(table);
    document.save(path.string());
}

// kParts and kPartsWithTabs belong together. The second is the whole text file expected for a page
// holding only the first as a ruled table, with the default delimiter: cells joined by a tab, each
// row ending in CR LF.
const std::vector<std::vector<std::string>> kParts = {{"Part", "Qty", "Price"}, {"Bolt", "12", "0.40"}};
const std::string kPartsWithTabs = "Part\tQty\tPrice\r\nBolt\t12\t0.40\r\n";

// Fixture giving each test its own empty folder under the system temporary directory. TearDown
// deletes the folder, so tests that make a folder read-only must give write permission back first.
class GridwiseTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The folder name joins the process id and the test name, so two processes running the
        // suite at once do not meet. remove_all first clears whatever an interrupted run left
        // under the same name.
        dir_ = fs::temp_directory_path() / ("gridwise-cli-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path at(const std::string& name) const { return dir_ / name; }
    // Writes a one-table PDF at `name` inside the test folder and returns its full path. Many
    // callers use it only for the file it leaves on disk.
    fs::path tablePdf(const std::string& name, const std::vector<std::vector<std::string>>& cells = kParts) const {
        writeTablePdf(at(name), cells);
        return at(name);
    }

    fs::path dir_;
};

// One PDF serves every case, and each run overwrites parts.txt, so each check reads only that
// run's output. A multi-character delimiter is written as given, and an empty one joins the cells
// with nothing between them.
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
        {"open on both sides, by default", false, false, {}, kPartsWithTabs},
        {"closed, sides not looked for", true, true, {"--no-open-frames"}, kPartsWithTabs},
        // Only the middle column has cells: the rows come out as free
        // text, the first row's label a block of its own above them.
        {"open on both sides, sides not looked for", false, false, {"--no-open-frames"},
         std::string(17, ' ') + "Part\r\n\r\n" +
             std::string(42, ' ') + "Qty" + std::string(16, ' ') + "Price\r\n" + std::string(17, ' ') + "Bolt" +
             std::string(20, ' ') + "12" + std::string(18, ' ') + "0.40\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The PDF is rewritten for each case because the side rules differ. The expected texts
        // show that only the last case, with open sides and the search turned off, loses the
        // table.
        writeTablePdf(at("parts.pdf"), kParts, c.leftSide, c.rightSide);
        std::vector<std::string> arguments = c.options;
        arguments.push_back(at("parts.pdf").string());
        const Finished run = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(at("parts.txt")), c.expected);
    }
}

// Only the folder's own files count. c.pdf in the subfolder gets no output, so the search goes one
// level deep.
TEST_F(GridwiseTest, AFolderStandsForItsPdfFiles) {
    fs::create_directories(at("in/sub"));
    tablePdf("in/b.pdf");
    // An upper-case ".PDF" still counts as a PDF. Its output takes the lower-case name a.txt.
    tablePdf("in/a.PDF", {{"Only", "one", "row"}});
    tablePdf("in/sub/c.pdf");
    // A stale a.txt and a non-PDF file are placed beforehand. The first must be replaced by the
    // new output and the second left untouched.
    std::ofstream(at("in/a.txt")) << "stale output";
    std::ofstream(at("in/notes.md")) << "not a PDF";

    const Finished run = runWithPipes(kLauncher, {"-q", at("in").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(at("in/a.txt")), "Only\tone\trow\r\n");
    EXPECT_EQ(readFile(at("in/b.txt")), kPartsWithTabs);
    EXPECT_FALSE(fs::exists(at("in/sub/c.txt")));
    EXPECT_EQ(readFile(at("in/notes.md")), "not a PDF");
}

// Each case is a usage error: status 2, its message plus the help hint on standard error, and
// nothing on standard output. good.pdf is listed in most cases but must never be converted, so one
// bad argument anywhere stops the whole run.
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
    // The empty folder must exist, so its case gives the "no PDF files in folder" message and not
    // "no such file".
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

// A folder with two good files, a damaged one and one locked by a user password. Only the two bad
// files fail; the good ones convert and the run ends with status 1.
TEST_F(GridwiseTest, ADamagedPdfAmongGoodOnesFailsAloneWithStatusOne) {
    tablePdf("1-good.pdf");
    writeDamagedPdf(at("2-damaged.pdf").string());
    Document locked;
    locked.addPage().text(Font::kHelvetica, 12, 72, 700, "secret");
    // The user password is needed to open the file at all, so the launcher must report the file as
    // needing one.
    locked.save(at("3-locked.pdf").string(), {.userPassword = "pw"});
    tablePdf("4-good.pdf", {{"Last", "file", "here"}});

    // The folder is run twice, the second time with --quiet placed before it. Quiet removes only
    // the summary line; the per-file failure lines stay.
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
        // One line for each, in the command's voice, with the reason.
        EXPECT_TRUE(contains(run.err, "gridwise: " + at("2-damaged.pdf").string() + ": the file is damaged\n"))
            << run.err;
        EXPECT_TRUE(contains(run.err, "gridwise: " + at("3-locked.pdf").string() + ": needs a password\n")) << run.err;
        // No line may name the host program or a good file. Failures are reported only in the
        // launcher's own words.
        EXPECT_FALSE(contains(run.err, "pdfhost")) << run.err;
        EXPECT_FALSE(contains(run.err, "1-good")) << run.err;
        EXPECT_EQ(contains(run.err, "gridwise: 2 files converted (2 pages), 2 failed: 2-damaged.pdf, 3-locked.pdf\n"),
                  !quiet)
            << run.err;
        EXPECT_FALSE(contains(run.err, "OK!")) << run.err;
        // The good outputs are removed after each pass, so the quiet pass must write them again
        // and does not just find the first pass's files.
        fs::remove(at("1-good.txt"));
        fs::remove(at("4-good.txt"));
    }
}

// The lines a run wrote on standard error, each whole.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // std::getline drops each '\n'. A last line with no newline after it is still kept.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(GridwiseTest, SeveralHostsWriteWhatOneWrites) {
    // Files of different sizes, so that the hosts share them unevenly.
    fs::create_directories(at("in"));
    // Documents of different lengths, so the hosts get unequal shares of the work.
    tableReport(12).save(at("in/report-12.pdf").string());
    tableReport(3, 5).save(at("in/report-3.pdf").string());
    for (const std::string name : {"a", "b", "c", "d", "e"})
        writeTablePdf(at("in/" + name + ".pdf"), {{"File", name, "row"}, {"2", "3", "4"}});
    std::map<std::string, std::string> first;
    // The same folder is converted with one, two and four hosts. The status line and every output
    // file must be the same each time.
    for (const std::string jobs : {"1", "2", "4"}) {
        SCOPED_TRACE("-j " + jobs);
        const Finished run = runWithPipes(kLauncher, {"-j", jobs, at("in").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        // Seven files: the two reports plus the five one-row files. The five small files give one
        // page each, so the two reports must give 15 pages between them.
        EXPECT_EQ(run.err, "gridwise: 7 files converted (20 pages)\n");
        std::map<std::string, std::string> outputs;
        for (const auto& entry : fs::directory_iterator(at("in")))
            if (entry.path().extension() == ".txt") outputs[entry.path().filename().string()] = readFile(entry.path());
        EXPECT_EQ(outputs.size(), 7u);
        // The first run's outputs become the reference, and each later job count must match them
        // byte for byte.
        if (first.empty()) first = outputs;
        else EXPECT_EQ(outputs, first);
        // The outputs are deleted, so the next job count writes every file from nothing.
        for (const auto& [name, text] : outputs) fs::remove(at("in/" + name));
    }
    EXPECT_EQ(first.at("a.txt"), "File\ta\trow\r\n2\t3\t4\r\n");

    // On a terminal the launcher draws one progress line for all hosts.
    const Finished onTerminal = runOnTerminal(kLauncher, {"-j", "2", at("in").string()});
    // Run on a terminal, the progress line appears on the terminal's output. It is redrawn after
    // carriage returns, starting at zero files and pages and ending with both counts full.
    EXPECT_EQ(onTerminal.status, 0) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "\rFiles 0/7  Pages 0/20")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "\rFiles 7/7  Pages 20/20")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "gridwise: 7 files converted (20 pages)")) << onTerminal.out;
}

// With two hosts sharing the files, a damaged PDF and a plain text file named .pdf fail among
// three good files. Each failure gets its own reason.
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
    // Each file that failed is named once, in a whole line, with its
    // reason; one summary follows.
    std::vector<std::string> lines = linesOf(run.err);
    // Exactly three lines: two failure lines and the summary. Nothing else may reach standard
    // error.
    ASSERT_EQ(lines.size(), 3u) << run.err;
    // With two hosts the two failure lines can come in either order, so only those two are sorted.
    // The summary must still be the last of the three.
    std::sort(lines.begin(), lines.begin() + 2);
    EXPECT_EQ(lines[0], "gridwise: " + at("2-damaged.pdf").string() + ": the file is damaged");
    EXPECT_EQ(lines[1], "gridwise: " + at("4-text.pdf").string() + ": not a PDF file");
    EXPECT_EQ(lines[2], "gridwise: 3 files converted (3 pages), 2 failed: 2-damaged.pdf, 4-text.pdf");
}

// Runs the launcher so that a read-only folder refuses it: as root, without
// the capabilities that let root write anywhere (setpriv drops them for the
// launcher and everything it starts). Empty when that cannot be done here.
std::vector<std::string> readOnlyRespectingCommand() {
    // Not running as root: file permissions already stop the launcher from writing into a
    // read-only folder, so it runs as itself.
    if (geteuid() != 0) return {kLauncher};
    // The two capabilities removed are the ones that let root ignore file permissions. They are
    // removed from both the inheritable set and the bounding set, so neither the launcher nor the
    // programs it starts keep them.
    const std::vector<std::string> command{"/usr/bin/setpriv", "--inh-caps=-dac_override,-dac_read_search",
                                           "--bounding-set=-dac_override,-dac_read_search", "--"};
    // Probe: runs setpriv with the same options on /bin/true. If setpriv is missing or refuses the
    // options, the status is not 0 and the empty result tells the caller to leave the read-only
    // case out.
    std::vector<std::string> probe(command.begin() + 1, command.end());
    probe.push_back("/bin/true");
    if (runWithPipes(command.front(), probe).status != 0) return {};
    // The first element is the program to run and the rest are its arguments. The caller splits
    // them apart before adding its own.
    std::vector<std::string> withLauncher = command;
    withLauncher.push_back(kLauncher);
    return withLauncher;
}

// Collects full paths of entries whose names start with ".gridwise-". The hostile-files test
// expects none to remain after a run, whether a conversion succeeded or failed.
std::vector<std::string> scratchFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".gridwise-")) names.push_back(entry.path().string());
    return names;
}

// Each file is broken or unusual in one way. Only the password-locked, truncated and page-less
// files, and the file in the read-only folder, may fail. The others must convert as if nothing
// were odd.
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
    // Only an owner password is set, so the file opens without one and must convert normally.
    tableDocument().saveOwnerLocked((batch / "owner-password-only.pdf").string(), "owner");
    tableDocument().save((batch / "user-password.pdf").string(), {.userPassword = "user"});
    // An earlier output beside the password-locked file. When that file fails, this text must stay
    // as it was: no half-written or empty replacement.
    std::ofstream(batch / "user-password.txt", std::ios::binary) << earlier;
    writeTruncatedPdf((batch / "truncated.pdf").string(), tableReport(3));
    tableDocument().saveWithBrokenCrossReference((batch / "broken-xref.pdf").string());
    // A document with no pages. It must fail with a reason of its own, not convert to an empty
    // file.
    Document().save((batch / "zero-pages.pdf").string());
    Document emptyPage;
    emptyPage.addPage();
    // A page without content must still give a text file, one that is empty.
    emptyPage.save((batch / "empty-content.pdf").string());
    // 14,400 inches square, the table near its lower left corner (the
    // host's coordinates end at 32,768 points).
    Document huge = tableDocument();
    // 1,036,800 points is 14,400 inches times 72 points an inch. That is far past the host's
    // 32,768-point range, while the table stays near the lower left corner.
    huge.pages().front().mediaBox = {0, 0, 1036800, 1036800};
    huge.save((batch / "huge-page.pdf").string());
    Document unmapped = tableDocument();
    unmapped.pages().front().text(Font::kCjkNoUnicode, 12, 72, 500, "\u4e2d\u6587");
    unmapped.save((batch / "no-unicode-map.pdf").string());

    // A folder holding a PDF and an earlier output. Once its write permission is gone, converting
    // beside.pdf must fail and leave beside.txt and the folder exactly as they were.
    const fs::path readOnly = at("read-only");
    fs::create_directories(readOnly);
    tableDocument().save((readOnly / "beside.pdf").string());
    std::ofstream(readOnly / "beside.txt", std::ios::binary) << earlier;
    // Every write bit is dropped; read and execute stay, so the launcher can still list the folder
    // and open the PDF.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    std::vector<std::string> command = readOnlyRespectingCommand();
    std::vector<std::string> arguments{batch.string()};
    // When root cannot give up writing anywhere, the read-only PDF is left off the command line
    // and a note goes to the test log. Only the batch folder is converted.
    if (command.empty()) {
        std::cerr << "Root here cannot give up writing anywhere: the read-only folder is left out\n";
        command = {kLauncher};
    } else {
        arguments.push_back((readOnly / "beside.pdf").string());
    }
    // The first element of the command becomes the program. The rest, followed by the batch folder
    // and perhaps beside.pdf, become its arguments.
    const std::string program = command.front();
    command.erase(command.begin());
    command.insert(command.end(), arguments.begin(), arguments.end());
    const Finished run = runWithPipes(program, command);
    // Write permission comes back right after the run, before any check, so TearDown can remove
    // the folder.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(readFile(batch / "good.txt"), kPartsWithTabs);
    EXPECT_EQ(readFile(batch / "owner-password-only.txt"), kPartsWithTabs);
    EXPECT_EQ(readFile(batch / "broken-xref.txt"), kPartsWithTabs);
    EXPECT_EQ(readFile(batch / "empty-content.txt"), "");
    EXPECT_EQ(readFile(batch / "huge-page.txt"), kPartsWithTabs);
    // The lone run under the table is written: its codes, read as the
    // characters they equal, give its text.
    EXPECT_EQ(readFile(batch / "no-unicode-map.txt"), kPartsWithTabs + std::string(16, ' ') + "\u4e2d\u6587\r\n\r\n");
    // A file that failed leaves its older output untouched.
    EXPECT_EQ(readFile(batch / "user-password.txt"), earlier);
    EXPECT_EQ(readFile(readOnly / "beside.txt"), earlier);
    EXPECT_FALSE(fs::exists(batch / "truncated.txt"));
    EXPECT_FALSE(fs::exists(batch / "zero-pages.txt"));
    EXPECT_EQ(scratchFilesIn(batch), std::vector<std::string>{});
    EXPECT_EQ(scratchFilesIn(readOnly), std::vector<std::string>{});

    // Each bad file is named once, with why.
    struct Failure {
        fs::path file;
        std::string reason;
    };
    std::vector<Failure> failures = {
        {batch / "user-password.pdf", "needs a password"},
        {batch / "truncated.pdf", "the file is damaged"},
        {batch / "zero-pages.pdf", "the file is damaged (it has no pages)"},
    };
    // beside.pdf is expected among the failures only when it was passed, that is when the
    // arguments hold more than the batch folder.
    if (arguments.size() > 1)
        failures.push_back({readOnly / "beside.pdf", "cannot write its output: Permission denied"});
    for (const Failure& failure : failures)
        EXPECT_TRUE(contains(run.err, "gridwise: " + failure.file.string() + ": " + failure.reason + "\n")) << run.err;
    EXPECT_FALSE(contains(run.err, "pdfhost")) << run.err;
    // None of the files expected to convert may be named on standard error.
    for (const std::string good : {"good", "owner-password-only", "broken-xref", "empty-content", "huge-page",
                                   "no-unicode-map"})
        EXPECT_FALSE(contains(run.err, good + ".pdf")) << run.err;
}

// A run changes nothing of the user's own settings: the file dialog the
// hosts answer would otherwise remember its last folder there.
TEST_F(GridwiseTest, ARunLeavesTheUsersSettingsAlone) {
    // An empty folder standing in for the user's home.
    const fs::path home = at("home");
    fs::create_directories(home);
    for (const std::string jobs : {"1", "2"}) {
        SCOPED_TRACE("-j " + jobs);
        // env gives the launcher HOME and XDG_CONFIG_HOME pointing into the empty folder, and
        // programs the launcher starts inherit them. With one host and with two, the folder must
        // still be empty afterwards.
        const Finished run = runWithPipes(
            "/usr/bin/env", {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(), kLauncher,
                             "-q", "-j", jobs, tablePdf("a.pdf").string(), tablePdf("b.pdf").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::is_empty(home)) << "something was written into " << home;
    }
}

// Quiet and successful: nothing on either stream, yet the text file is written.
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
    // GRIDWISE_PROGRESS_TEST_PAGES comes from the build. Its page count makes one conversion last
    // past the host's 200 ms progress interval.
    tableReport(GRIDWISE_PROGRESS_TEST_PAGES).save(pdf);

    // Through pipes: no progress line, only the summary on standard error, and standard output
    // stays empty.
    const Finished piped = runWithPipes(kLauncher, {pdf});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err, "gridwise: 1 file converted (" + std::to_string(GRIDWISE_PROGRESS_TEST_PAGES) + " pages)\n");
    EXPECT_EQ(piped.out, "");

    const Finished onTerminal = runOnTerminal(kLauncher, {pdf});
    EXPECT_EQ(onTerminal.status, 0) << onTerminal.out;
    // A carriage return shows the progress line being redrawn in place.
    EXPECT_TRUE(contains(onTerminal.out, "\r")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "Now Processing " + pdf)) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "File Process:1/1")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "Page Process:")) << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, "gridwise: 1 file converted (")) << onTerminal.out;

    // Quiet on a terminal: no progress line and no summary at all.
    const Finished quietOnTerminal = runOnTerminal(kLauncher, {"-q", pdf});
    EXPECT_EQ(quietOnTerminal.status, 0) << quietOnTerminal.out;
    EXPECT_EQ(quietOnTerminal.out, "");
}

// On a terminal the host draws its progress line through the launcher,
// which still names a file that fails once, in its own voice.
TEST_F(GridwiseTest, OnATerminalAFailingFileIsNamedOnce) {
    // A plain text file with a .pdf name, converted alone on a terminal.
    writeTextFile(at("notes.pdf").string(), "plain text, not a PDF\n");
    const Finished run = runOnTerminal(kLauncher, {at("notes.pdf").string()});
    EXPECT_EQ(run.status, 1) << run.out;
    // On the terminal the line ends in CR LF, since the terminal turns each newline into a
    // carriage return and a newline.
    EXPECT_TRUE(contains(run.out, "gridwise: " + at("notes.pdf").string() + ": not a PDF file\r\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "gridwise: 0 files converted (0 pages), 1 failed: notes.pdf")) << run.out;
    EXPECT_FALSE(contains(run.out, "pdfhost")) << run.out;
    // The file is named only in the launcher's failure line and summary. No second report of it
    // may appear.
    EXPECT_FALSE(contains(run.out, "not converted")) << run.out;
}

// A drawing of 317 rules each way, 10 points apart, crosses 100,489 times:
// more grid nodes than a table may have. Its text is written as free text,
// the ruled table above it as usual, and the run says so and succeeds.
TEST_F(GridwiseTest, ATableTooLargeIsWrittenAsTextWithANote) {
    // One page with a small ruled table at the top and a far larger grid of plain rules below it.
    Document document;
    Page& page = document.addPage();
    // A 3400-point square page holds the table with its top at 3350, above the grid, which runs
    // from 100 to 3270.
    page.mediaBox = {0, 0, 3400, 3400};
    RuledTable table;
    table.left = 72;
    table.top = 3350;
    table.columnWidths = {110, 90, 90};
    table.cells = kParts;
    page.ruledTable(table);
    // Each k draws one vertical and one horizontal rule, 10 points apart from 100 to 3260, each
    // running from 100 to 3270. That gives 317 of each, crossing in 317 × 317 = 100,489 nodes.
    for (int k = 0; k < 317; ++k) {
        page.line(100 + 10 * k, 100, 100 + 10 * k, 3270);
        page.line(100, 100 + 10 * k, 3270, 100 + 10 * k);
    }
    // "Inside" sits in the grid's top-left square and "drawing" near its middle. Both must come
    // out as free text on lines of their own.
    page.text(Font::kHelvetica, 6, 102, 3262, "Inside");
    page.text(Font::kHelvetica, 6, 1302, 2062, "drawing");
    document.save(at("drawing.pdf").string());

    const Finished run = runWithPipes(kLauncher, {at("drawing.pdf").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // The note arrives as the host's alert line, then the normal summary. The status stays 0,
    // since the page is still written.
    EXPECT_EQ(run.err, "pdfhost: alert: Page 1 of " + at("drawing.pdf").string() +
                           ": table too large, written as text\ngridwise: 1 file converted (1 page)\n");
    const std::string text = readFile(at("drawing.txt"));
    EXPECT_TRUE(text.starts_with(kPartsWithTabs)) << text;
    EXPECT_TRUE(contains(text, " Inside\r\n")) << text;
    EXPECT_TRUE(contains(text, " drawing\r\n")) << text;
    // After the table's rows no tab appears, so the grid gave no table rows.
    EXPECT_FALSE(contains(text.substr(kPartsWithTabs.size()), "\t")) << text;
}

// --help wins over the file given with it. Usage goes to standard output, nothing to standard
// error, and parts.pdf is not converted.
TEST_F(GridwiseTest, HelpAndVersionPrintAndConvertNothing) {
    const std::string pdf = tablePdf("parts.pdf").string();
    const Finished help = runWithPipes(kLauncher, {"--help", pdf});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: gridwise [OPTIONS] FILE.pdf|FOLDER...\n")) << help.out;
    EXPECT_TRUE(contains(help.out, "tab (the default), comma, semicolon, blank")) << help.out;
    EXPECT_EQ(help.err, "");

    const Finished version = runWithPipes(kLauncher, {"--version"});
    EXPECT_EQ(version.status, 0);
    // GRIDWISE_VERSION is a string literal from the build, joined to the expected text at compile
    // time.
    EXPECT_EQ(version.out, "gridwise " GRIDWISE_VERSION "\n");
    EXPECT_FALSE(fs::exists(at("parts.txt")));
}

// A heading, a table laid out by white space with rules above and below
// its header and under its last row, and a closing line (heading and
// closing line of two runs each, as free text of one run is not written).
void writeWhitespaceTablePdf(const fs::path& path) {
    // All positions are in points from the page's lower left. The table's three columns start at
    // 72, 220 and 320, and the rules run from 72 to 372.
    Document document;
    Page& page = document.addPage();
    page.text(Font::kHelvetica, 10, 72, 720, "Stock by warehouse");
    page.text(Font::kHelvetica, 10, 300, 720, "June");
    // The rule over the header sits at 706, 12 points above the header's baseline at 694.
    page.line(72, 706, 372, 706);
    const std::vector<std::vector<std::string>> rows = {
        {"Part", "North", "South"}, {"Hex bolt M8", "481", "186"}, {"Hex nut M8", "592", "311"}, {"Washer", "75", "1204"}};
    double y = 694;
    for (const auto& row : rows) {
        page.text(Font::kHelvetica, 10, 72, y, row[0]);
        page.text(Font::kHelvetica, 10, 220, y, row[1]);
        page.text(Font::kHelvetica, 10, 320, y, row[2]);
        // The header row steps down 20 points and each body row 14. From 694 the body rows land at
        // 674, 660 and 646, leaving y at 632.
        y -= row == rows.front() ? 20 : 14;
        // The rule under the header goes 13 points above the first body row: 674 + 13 = 687, 7
        // points below the header's baseline.
        if (row == rows.front())
            page.line(72, y + 13, 372, y + 13);
    }
    // The rule under the last row sits at 632 + 10 = 642, 4 points below "Washer" at 646.
    page.line(72, y + 10, 372, y + 10);
    // The closing line sits 16 points below y, at 616, with a second run at 300 so it is not a
    // lone run.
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
    // Without -w no delimited rows may appear. With -w they do, also combined with a comma
    // delimiter.
    const Case cases[] = {{{}, false}, {{"-w"}, true}, {{"--whitespace-tables", "-d", "comma"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> arguments = c.options;
        arguments.push_back(at("stock.pdf").string());
        const Finished run = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string text = readFile(at("stock.txt"));
        // Only the comma case has more than one option, so the option count picks the expected
        // separator.
        const std::string sign = c.options.size() > 1 ? "," : "\t";
        const std::string table = "Part" + sign + "North" + sign + "South\r\nHex bolt M8" + sign + "481" + sign +
                                  "186\r\nHex nut M8" + sign + "592" + sign + "311\r\nWasher" + sign + "75" + sign +
                                  "1204\r\n";
        // The heading and the closing line appear either way, in page order around the table. Only
        // the delimited rows depend on -w.
        EXPECT_EQ(contains(text, table), c.rows) << text;
        EXPECT_TRUE(contains(text, "Stock by warehouse")) << text;
        EXPECT_TRUE(contains(text, "Counted on the last working day.")) << text;
        EXPECT_LT(text.find("Stock by warehouse"), text.find("Washer")) << text;
        EXPECT_LT(text.find("Washer"), text.find("Counted on")) << text;
    }
}

// The width of a number in Helvetica or Times (digits, ',', '.', '%').
double numberWidth(Font font, double size, const std::string& text) {
    // Adds each character's width in thousandths of the font size. For "45.1%" in Helvetica, three
    // digits at 556, '.' at 278 and '%' at 889 make 2835, which at size 10 is 28.35 points. Every
    // character other than ',', '.' or '%' is counted as a digit.
    const bool times = font == Font::kTimes;
    double units = 0;
    for (const char c : text)
        units += c == '%' ? (times ? 833 : 889) : (c == ',' || c == '.') ? (times ? 250 : 278) : (times ? 500 : 556);
    return units * size / 1000;
}

// Pages whose tables hide their cells: fixed-width text drawn a line at a
// time, columns of numbers a few points apart, leader dots, group headers,
// wrapped labels; and a table of contents, which stays free text.
struct CellsPage {
    // Shown in the trace of a failing case.
    const char* name;
    // Draws the page's content onto a fresh page of a new document.
    std::function<void(Page&)> draw;
    std::vector<std::string> rows;  // each must be a line of the text file; none: no delimited line at all
};

// Draws a report in Courier, all lines from the same left edge, so the columns exist only as runs
// of spaces inside each line.
void drawFixedWidthReport(Page& page, double size, double left, double top) {
    const std::vector<std::string> lines = {
        "DAILY STOCK REPORT                          PAGE 1",
        "",
        "==========================================",
        "PART            NORTH     SOUTH     TOTAL",
        "==========================================",
        "HEX BOLT M8       481       186       667",
        "HEX NUT M8        592       311       903",
        "WASHER             75      1204      1279",
        "------------------------------------------",
        "TOTAL            1148      1701      2849",
        "------------------------------------------",
        "",
        "COUNTED ON THE LAST WORKING DAY.  SIGNED BY THE CLERK."};
    // Lines step down 1.25 times the font size: 11.25 points at size 9. An empty line is skipped
    // but still takes its step.
    double y = top;
    for (const std::string& line : lines) {
        if (!line.empty()) page.text(Font::kCourier, size, left, y, line);
        y -= size * 1.25;
    }
}

// Draws a small table of names, vote counts and shares, with the two number columns right-aligned
// and `gap` points apart.
void drawCloseNumbers(Page& page, Font font, double size, double gap) {
    const std::vector<std::vector<std::string>> rows = {
        {"Region", "Votes", "Share"}, {"North", "2,714,654", "45.1%"}, {"South", "981,302", "38.0%"},
        {"East", "45,001", "9.7%"}, {"West", "1,200", "7.2%"}};
    page.text(font, size, 72, 740, "Votes cast by region");
    // The votes column's right edge lies 12 font sizes right of 72: at size 10 that is 192.
    const double votesRight = 72 + size * 12;
    // The shares' right edge is placed so the widest share, "45.1%", starts `gap` points after the
    // votes' right edge. At Helvetica 10 with gap 6 that gives 192 + 6 + 28.35 = 226.35; narrower
    // shares start further right.
    const double shareRight = votesRight + gap + numberWidth(font, size, "45.1%");
    double y = 720;
    for (const auto& row : rows) {
        page.text(font, size, 72, y, row[0]);
        // Right alignment: each text starts at its column's right edge minus its own width.
        page.text(font, size, votesRight - numberWidth(font, size, row[1]), y, row[1]);
        page.text(font, size, shareRight - numberWidth(font, size, row[2]), y, row[2]);
        // Rows 1.4 font sizes apart; the closing line goes 20 points below the last step.
        y -= size * 1.4;
    }
    page.text(font, size, 72, y - 20, "Counted on the night of the vote by the returning officers.");
}

TEST_F(GridwiseTest, WhitespaceTablesReadTheCellsOfGeneratedPages) {
    // Each page lists only some of its rows; each listed row must appear as a whole line. Rows not
    // listed, such as the wrapped ones, may come out either way.
    const CellsPage pages[] = {
        {"a fixed-width report, Courier 9", [](Page& page) { drawFixedWidthReport(page, 9, 72, 720); },
         {"PART\tNORTH\tSOUTH\tTOTAL", "HEX BOLT M8\t481\t186\t667", "WASHER\t75\t1204\t1279", "TOTAL\t1148\t1701\t2849"}},
        {"a fixed-width report, Courier 7, further right and lower",
         [](Page& page) { drawFixedWidthReport(page, 7, 180, 500); },
         {"PART\tNORTH\tSOUTH\tTOTAL", "HEX NUT M8\t592\t311\t903", "TOTAL\t1148\t1701\t2849"}},
        {"two tables side by side, a rule under every row, the right table's rules a point higher",
         [](Page& page) {
             const std::vector<std::vector<std::vector<std::string>>> tables = {
                 {{"Animal", "Action", "Result"}, {"Cat", "Says", "Meow"}, {"Bee", "Says", "Buzz,"}, {"", "", "buzz"},
                  {"Fox", "Says", "Ring"}},
                 {{"Animal", "Action", "Result"}, {"Dog", "Says", "Woof"}, {"Donkey", "Says", "Hee-"}, {"", "", "haw"},
                  {"Owl", "Says", "Hoot"}}};
             for (std::size_t t = 0; t < tables.size(); ++t) {
                 // The second table (t = 1) starts 250 points to the right, and its rules are
                 // raised by one point against the first table's.
                 const double left = 72 + 250 * double(t), raise = double(t);
                 double y = 700;
                 for (const auto& line : tables[t]) {
                     for (std::size_t c = 0; c < line.size(); ++c)
                         if (!line[c].empty()) page.text(Font::kHelvetica, 10, left + 4 + 75 * double(c), y, line[c]);
                     // A line wraps when the next line's first cell is empty. (&line)[1] is the
                     // next element of the same vector, reached only when line is not the last.
                     const bool wraps = &line != &tables[t].back() && (&line)[1][0].empty();
                     // No rule under a line that continues below, so a wrapped cell stays within
                     // one ruled row. The rule sits 6 points under the baseline, plus the raise.
                     if (!wraps) page.line(left, y - 6 + raise, left + 230, y - 6 + raise);
                     // Continuation lines step 12 points and full rows 20, so the gap under a rule
                     // is wider than inside a wrapped row.
                     y -= wraps ? 12 : 20;
                 }
             }
         },
         {"Animal\tAction\tResult", "Cat\tSays\tMeow", "Fox\tSays\tRing", "Dog\tSays\tWoof", "Owl\tSays\tHoot"}},
        {"numbers 6 points apart, Helvetica 10", [](Page& page) { drawCloseNumbers(page, Font::kHelvetica, 10, 6); },
         {"Region\tVotes\tShare", "North\t2,714,654\t45.1%", "West\t1,200\t7.2%"}},
        {"numbers 6 points apart, Times 12", [](Page& page) { drawCloseNumbers(page, Font::kTimes, 12, 6); },
         {"Region\tVotes\tShare", "North\t2,714,654\t45.1%", "East\t45,001\t9.7%"}},
        {"numbers 6 points apart, Helvetica 8", [](Page& page) { drawCloseNumbers(page, Font::kHelvetica, 8, 6); },
         {"Region\tVotes\tShare", "South\t981,302\t38.0%"}},
        {"leader dots before two columns of values",
         [](Page& page) {
             // The leader dots are part of each label's run. The expected rows show them stripped
             // from the cell text.
             const std::vector<std::vector<std::string>> rows = {{"Population ..............", "1,204", "1,310"},
                                                                 {"Households ..............", "512", "530"},
                                                                 {"Schools ...................", "14", "15"},
                                                                 {"Hospitals .................", "2", "3"}};
             double y = 700;
             for (const auto& row : rows) {
                 page.text(Font::kHelvetica, 10, 72, y, row[0]);
                 page.text(Font::kHelvetica, 10, 220, y, row[1]);
                 page.text(Font::kHelvetica, 10, 280, y, row[2]);
                 y -= 14;
             }
         },
         {"Population\t1,204\t1,310", "Hospitals\t2\t3"}},
        {"group headers over pairs of columns, a short rule under each",
         [](Page& page) {
             // The rule across the top at 735 and the two short rules under "Domestic" and
             // "Foreign" at 719. The short rules span 150 to 240 and 290 to 380, the two pairs of
             // year columns.
             page.line(72, 735, 400, 735);
             page.text(Font::kHelvetica, 9, 178, 724, "Domestic");
             page.text(Font::kHelvetica, 9, 318, 724, "Foreign");
             page.line(150, 719, 240, 719);
             page.line(290, 719, 380, 719);
             const std::vector<std::vector<std::string>> rows = {{"Item", "2022", "2023", "2022", "2023"},
                                                                 {"Bolts", "10", "12", "5", "6"},
                                                                 {"Nuts", "7", "9", "3", "4"},
                                                                 {"Screws", "1", "2", "8", "9"}};
             double y = 708;
             for (const auto& row : rows) {
                 for (std::size_t c = 0; c < row.size(); ++c)
                     page.text(Font::kHelvetica, 9, c == 0 ? 72 : 150 + 70 * double(c - 1), y, row[c]);
                 // The header row steps 16 points and the rows below it 12. The rule under the
                 // header is drawn 10 points above the next row's baseline.
                 y -= row == rows.front() ? 16 : 12;
                 if (row == rows.front()) page.line(72, y + 10, 400, y + 10);
             }
             // The closing rule 6 points above y, which has already stepped below the last row.
             page.line(72, y + 6, 400, y + 6);
         },
         {"Domestic\tForeign", "Item\t2022\t2023\t2022\t2023", "Screws\t1\t2\t8\t9"}},
        {"labels wrapped to a second line",
         [](Page& page) {
             // A line with only a first cell continues the label above it. The expected rows show
             // the two parts joined by one space.
             const std::vector<std::vector<std::string>> lines = {{"Part", "Qty", "Price"},
                                                                  {"Hex bolt M8, zinc", "481", "0.40"},
                                                                  {"plated"},
                                                                  {"Hex nut M8", "592", "0.12"},
                                                                  {"Spring washer for", "1204", "0.05"},
                                                                  {"heavy loads"},
                                                                  {"Cap", "75", "1.10"}};
             double y = 700;
             for (const auto& line : lines) {
                 for (std::size_t c = 0; c < line.size(); ++c)
                     page.text(Font::kTimes, 11, c == 0 ? 90 : 220 + 80 * double(c - 1), y, line[c]);
                 // Every line steps 13 points, so continuation lines sit as close as the rows
                 // themselves.
                 y -= 13;
             }
         },
         {"Hex bolt M8, zinc plated\t481\t0.40", "Spring washer for heavy loads\t1204\t0.05", "Cap\t75\t1.10"}},
        {"a table of contents",
         [](Page& page) {
             page.text(Font::kTimesBold, 14, 72, 720, "Contents");
             const std::vector<std::pair<std::string, std::string>> entries = {
                 {"1.  Introduction ........................................", "1"},
                 {"2.  Methods and materials .............................", "5"},
                 {"3.  Results .................................................", "9"},
                 {"4.  Discussion ............................................", "14"},
                 {"5.  References ...........................................", "21"}};
             double y = 690;
             for (const auto& [entry, number] : entries) {
                 page.text(Font::kTimes, 11, 72, y, entry);
                 // Page numbers right-aligned at 400. The entries' leader dots run almost to them,
                 // and no delimited line may result.
                 page.text(Font::kTimes, 11, 400 - numberWidth(Font::kTimes, 11, number), y, number);
                 y -= 16;
             }
         },
         {}},
    };
    // Each case writes page.pdf anew and reads page.txt from a run with -w.
    for (const CellsPage& c : pages) {
        SCOPED_TRACE(c.name);
        Document document;
        c.draw(document.addPage());
        document.save(at("page.pdf").string());
        const Finished run = runWithPipes(kLauncher, {"-q", "-w", at("page.pdf").string()});
        // ASSERT, as page.txt would be stale or missing after a failed run.
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = readFile(at("page.txt"));
        for (const std::string& row : c.rows) EXPECT_TRUE(contains(text, row + "\r\n")) << row << "\n" << text;
        // An empty row list means no tab may appear anywhere in the text.
        if (c.rows.empty()) {
            EXPECT_FALSE(contains(text, "\t")) << text;
        }
    }
}

// A stretch of a page 792 points high, in points from its lower left
// corner, as a rectangle of a picture drawn at `scale` pixels a point.
QRect pixelsOf(const Box& box, double scale) {
    // Flips y, since the picture's rows run down from the page's top at 792. The box {72, 755,
    // 300, 770} at scale 2 covers pixel rows (792 − 770) × 2 = 44 to (792 − 755) × 2 = 74.
    // toAlignedRect widens the result to whole pixels.
    return QRectF(QPointF(box.left * scale, (792 - box.top) * scale), QPointF(box.right * scale, (792 - box.bottom) * scale))
        .toAlignedRect();
}

// Adds the widths of the columns before `column` to table.left, and steps rowHeight down per row
// from table.top. With widths {110, 90, 90}, column 2 starts 200 points right of table.left. The
// result is left, bottom, right, top, the order pixelsOf reads.
Box cellBox(const RuledTable& table, std::size_t row, std::size_t column) {
    double left = table.left;
    for (std::size_t c = 0; c < column; ++c) left += table.columnWidths[c];
    const double top = table.top - table.rowHeight * static_cast<double>(row);
    return {left, top - table.rowHeight, left + table.columnWidths[column], top};
}

// File names sorted, so comparisons do not depend on the order of the directory listing.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(GridwiseTest, ShowTablesDrawsEachPageBesideAnUnchangedTextFile) {
    RuledTable parts;
    parts.columnWidths = {110, 90, 90};
    parts.cells = kParts;
    RuledTable upper = parts;
    upper.top = 740;
    RuledTable lower = parts;
    lower.top = 500;
    lower.cells = {{"Nut", "40", "0.10"}};
    // Boxes of free text, given as left, bottom, right, top. Each holds one line placed by the
    // page-building code below, so no table colour may fall inside.
    const Box aboveFirst{72, 755, 300, 770}, betweenOnSecond{72, 595, 300, 610};
    Document document;
    Page& first = document.addPage();
    first.text(Font::kHelvetica, 10, 72, 760, "Free text above the table");
    first.ruledTable(parts);
    Page& second = document.addPage();
    second.ruledTable(upper);
    second.text(Font::kHelvetica, 10, 72, 600, "Free text between the tables");
    second.ruledTable(lower);
    const std::string pdf = at("parts.pdf").string();
    document.save(pdf);

    // A plain run first: its text is the reference, and without --show-tables no picture folder
    // may appear.
    const Finished plain = runWithPipes(kLauncher, {"-q", pdf});
    EXPECT_EQ(plain.status, 0) << plain.err;
    const std::string plainText = readFile(at("parts.txt"));
    EXPECT_FALSE(fs::exists(at("parts-tables")));

    // What an earlier run of a longer document, and the user, left there.
    fs::create_directories(at("parts-tables"));
    // A picture for a page the document lacks and a file of the user's. After drawing, the stale
    // picture must be gone and the user's file kept.
    std::ofstream(at("parts-tables/page-0009.png")) << "an old picture";
    std::ofstream(at("parts-tables/notes.txt")) << "the user's own";
    const Finished drawn = runWithPipes(kLauncher, {"-q", "--show-tables", pdf});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    // Drawing the tables must not change the text file.
    EXPECT_EQ(readFile(at("parts.txt")), plainText);
    // One picture per page, numbered with four digits from 1.
    ASSERT_EQ(namesIn(at("parts-tables")), (std::vector<std::string>{"notes.txt", "page-0001.png", "page-0002.png"}));
    EXPECT_EQ(readFile(at("parts-tables/notes.txt")), "the user's own");

    struct Expected {
        std::string picture;
        std::vector<RuledTable> tables;  // in reading order: table 1, 2, ...
        Box freeText;
    };
    const Expected pages[] = {
        {"page-0001.png", {parts}, aboveFirst},
        {"page-0002.png", {upper, lower}, betweenOnSecond},
    };
    for (const Expected& page : pages) {
        SCOPED_TRACE(page.picture);
        const QImage picture(QString::fromStdString(at("parts-tables/" + page.picture).string()));
        ASSERT_FALSE(picture.isNull());
        const double scale = picture.width() / 612.0;  // the legend lies below the page
        for (std::size_t t = 0; t < page.tables.size(); ++t) {
            // Table t is drawn in TableColour(t + 1), numbered from 1 in reading order, so a
            // page's first table has colour 1.
            const QColor colour = TableColour(int(t) + 1);
            const RuledTable& table = page.tables[t];
            for (std::size_t row = 0; row < table.cells.size(); ++row)
                for (std::size_t column = 0; column < table.columnWidths.size(); ++column) {
                    SCOPED_TRACE("table " + std::to_string(t + 1) + " cell " + std::to_string(row) + "," +
                                 std::to_string(column));
                    const QRect cell = pixelsOf(cellBox(table, row, column), scale);
                    // Each cell must hold pixels of its own table's colour and none of another
                    // table's, so the two tables on page 2 are told apart.
                    EXPECT_GT(tintedPixels(picture, cell, colour), 0);
                    for (std::size_t other = 0; other < page.tables.size(); ++other)
                        if (other != t) {
                            EXPECT_EQ(tintedPixels(picture, cell, TableColour(int(other) + 1)), 0);
                        }
                }
        }
        // The free-text box holds no table colour at all.
        for (std::size_t t = 0; t < page.tables.size(); ++t)
            EXPECT_EQ(tintedPixels(picture, pixelsOf(page.freeText, scale), TableColour(int(t) + 1)), 0);
    }
}

TEST_F(GridwiseTest, ShowTablesAlsoDrawsWhatTheWhiteSpaceSearchFound) {
    writeWhitespaceTablePdf(at("stock.pdf"));
    const std::string pdf = at("stock.pdf").string();
    const Finished found = runWithPipes(kLauncher, {"-q", "-w", pdf});
    EXPECT_EQ(found.status, 0) << found.err;
    const std::string text = readFile(at("stock.txt"));
    const Finished drawn = runWithPipes(kLauncher, {"-q", "-w", "-s", pdf});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    // Drawing with -s leaves the text found with -w unchanged.
    EXPECT_EQ(readFile(at("stock.txt")), text);

    const QImage picture(QString::fromStdString(at("stock-tables/page-0001.png").string()));
    ASSERT_FALSE(picture.isNull());
    const double scale = picture.width() / 612.0;
    // The two colours the picture is searched for: corridor over the white space between columns,
    // hint over a rule that bounds the table.
    const QColor corridor(240, 180, 0), hint(200, 0, 200);
    // Between the part names, which end before 140, and the first numbers
    // at 220, down the body rows.
    EXPECT_GT(tintedPixels(picture, pixelsOf({150, 648, 200, 682}, scale), corridor), 0);
    // The heading above the table is not part of the table, so no corridor is drawn there.
    EXPECT_EQ(tintedPixels(picture, pixelsOf({72, 715, 372, 730}, scale), corridor), 0) << "the heading";
    // The thin box at 705 to 707 covers the rule over the header at 706.
    EXPECT_GT(tintedPixels(picture, pixelsOf({100, 705, 340, 707}, scale), hint), 0) << "the rule over the header";
}

// Each example gives expected/NAME.txt with --no-open-frames (the default
// until open sides were looked for by default) and, where
// expected/NAME.SWITCH.txt exists, that text with the switch's options.
// Without options it gives NAME.open-frames.txt where there is one (open
// sides are looked for by default), NAME.txt where there is none.
TEST_F(GridwiseTest, TheBundledExamplesGiveTheirExpectedText) {
    const fs::path examples = GRIDWISE_EXAMPLES_DIR;
    struct Variant {
        // Kept empty for NAME.txt itself; otherwise it is joined after a dot, as in
        // NAME.open-frames.txt.
        std::string suffix;  // of the expected file; empty: NAME.txt
        std::vector<std::vector<std::string>> optionLists;
        // Only the open-frames variant falls back, since open sides are now looked for without any
        // option.
        bool fallsBackToPlain;  // without its own file, NAME.txt is expected
    };
    const Variant variants[] = {
        {"", {{"--no-open-frames"}}, false},
        {"open-frames", {{}, {"--open-frames"}, {"-o"}}, true},
        {"whitespace-tables", {{"--whitespace-tables"}, {"-w", "--no-open-frames"}}, false},
    };
    // Counts runs compared. The floor of 18 makes sure the examples were found and their expected
    // files read.
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() != ".pdf") continue;
        const fs::path copy = at(entry.path().filename().string());
        // The PDF is copied into the test folder so its output is written there, never beside the
        // bundled examples.
        fs::copy_file(entry.path(), copy);
        const std::string stem = entry.path().stem().string();
        for (const Variant& variant : variants) {
            const std::string name = variant.suffix.empty() ? stem : stem + "." + variant.suffix;
            fs::path expected = examples / "expected" / (name + ".txt");
            // For the open-frames variant a missing NAME.open-frames.txt means NAME.txt is
            // expected with and without -o.
            if (!fs::exists(expected) && variant.fallsBackToPlain) expected = examples / "expected" / (stem + ".txt");
            // A variant with no expected file for this example is skipped.
            if (!fs::exists(expected)) continue;
            for (const std::vector<std::string>& options : variant.optionLists) {
                SCOPED_TRACE(expected.filename().string() + " " + testing::PrintToString(options));
                std::vector<std::string> arguments = options;
                arguments.insert(arguments.end(), {"-q", copy.string()});
                const Finished run = runWithPipes(kLauncher, arguments);
                EXPECT_EQ(run.status, 0) << run.err;
                // replace_extension works on a copy of `copy`, giving the text file the run wrote
                // beside it.
                EXPECT_EQ(readFile(fs::path(copy).replace_extension(".txt")), readFile(expected));
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 18);
}

// Two lines of free text at `top` and 15 points below it: a block of free
// text needs more than one run to be written.
void addFreeText(Page& page, double top, const std::string& first, const std::string& second) {
    // Both lines start at 72, 15 points apart, in Helvetica 10.
    page.text(Font::kHelvetica, 10, 72, top, first);
    page.text(Font::kHelvetica, 10, 72, top - 15, second);
}

RuledTable twoColumnTable(double top, std::vector<std::vector<std::string>> cells) {
    RuledTable table;
    table.top = top;
    // Two columns of 150 points; each row must hold two texts.
    table.columnWidths = {150, 150};
    table.cells = std::move(cells);
    return table;
}

// Page 1: free text, a table, free text, a table, free text; page 2: free
// text alone; page 3: a table alone.
void writeTwoTablesAndText(const fs::path& path) {
    // Page 1 holds the tables at 700 and 600 with free text above, between and below them.
    Document document;
    Page& first = document.addPage();
    addFreeText(first, 750, "Opening words", "of the report");
    first.ruledTable(twoColumnTable(700, {{"Name", "Qty"}, {"Bolt", "12"}}));
    addFreeText(first, 640, "Words between", "the two tables");
    first.ruledTable(twoColumnTable(600, {{"Code", "Price"}, {"N-8", "0.10"}}));
    addFreeText(first, 540, "Closing words", "of the page");
    addFreeText(document.addPage(), 700, "A page of", "prose alone");
    document.addPage().ruledTable(twoColumnTable(700, {{"Last", "table"}}));
    document.save(path.string());
}

TEST_F(GridwiseTest, TablesOnlyWritesTheTableRowsWithAnEmptyLineBetweenTables) {
    writeTwoTablesAndText(at("report.pdf"));
    // A full run first shows the words between the tables are on the page, so their absence below
    // comes from --tables-only.
    const Finished full = runWithPipes(kLauncher, {"-q", at("report.pdf").string()});
    ASSERT_EQ(full.status, 0) << full.err;
    EXPECT_TRUE(contains(readFile(at("report.txt")), "Words between\r\n")) << readFile(at("report.txt"));

    const Finished run = runWithPipes(kLauncher, {"--tables-only", at("report.pdf").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // Only table rows, with one empty line between tables, also across pages. The page of prose
    // adds nothing, and no empty line follows the last table.
    EXPECT_EQ(readFile(at("report.txt")),
              "Name\tQty\r\nBolt\t12\r\n\r\nCode\tPrice\r\nN-8\t0.10\r\n\r\nLast\ttable\r\n");
    EXPECT_EQ(run.err, "gridwise: 1 file converted (3 pages)\n");
}

TEST_F(GridwiseTest, TablesOnlyGivesAnEmptyFileForADocumentWithoutTablesAndSaysSoOnce) {
    Document document;
    addFreeText(document.addPage(), 700, "Only prose", "on this page");
    addFreeText(document.addPage(), 700, "And more prose", "on this one");
    document.save(at("prose.pdf").string());
    tablePdf("parts.pdf");

    const Finished run = runWithPipes(kLauncher, {"--tables-only", at("prose.pdf").string(), at("parts.pdf").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // A document without tables still gets an output file, one that is empty.
    EXPECT_TRUE(fs::is_regular_file(at("prose.txt")));
    EXPECT_EQ(readFile(at("prose.txt")), "");
    EXPECT_EQ(readFile(at("parts.txt")), kPartsWithTabs);
    // The note names only prose.pdf and comes before the summary. Quiet drops both.
    EXPECT_EQ(run.err, "gridwise: no ruled table found in " + at("prose.pdf").string() +
                           "\ngridwise: 2 files converted (3 pages)\n");

    const Finished quiet = runWithPipes(kLauncher, {"-q", "--tables-only", at("prose.pdf").string()});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
}

// Python's csv module reads the file back: rows of fields, as csv_rows.py
// prints them.
std::vector<std::vector<std::string>> readCsvWithPython(const fs::path& path, const std::string& delimiter) {
    // The script's path and the Python interpreter come from the build.
    const Finished read = runWithPipes(GRIDWISE_PYTHON, {GRIDWISE_CSV_ROWS_SCRIPT, path.string(), delimiter});
    EXPECT_EQ(read.status, 0) << read.err;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    for (const char c : read.out) {
        // '\x1f' ends a field and '\x1e' ends a row. Characters after the last separator are not
        // kept, and a row end with no field before it gives an empty row, which is how the empty
        // line ending a block appears.
        if (c == '\x1f') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\x1e') {
            rows.push_back(std::move(row));
            row.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

TEST_F(GridwiseTest, CsvFieldsReadBackAsTheCellTexts) {
    const std::vector<std::vector<std::string>> cells = {
        {"Smith, J.", "say \"hi\"", "a;b"},
        {"\"", "\"quoted\", and, commas", "1,234.50"},
        {"plain", "\u4e2d\u6587", "caf\u00e9 \u20ac 5"},
    };
    Document document;
    Page& page = document.addPage();
    addFreeText(page, 750, "Prose, with \"quotes\"", "and a; semicolon");
    RuledTable table;
    table.top = 700;
    table.columnWidths = {150, 150, 150};
    table.cells = cells;
    // The table's font is set so the non-Latin cells can be drawn.
    table.font = Font::kCjk;
    page.ruledTable(table);
    document.save(at("cells.pdf").string());

    struct Case {
        std::vector<std::string> options;
        std::string delimiter;  // as Python's csv module takes it
        bool tablesOnly;
    };
    // Each case gives the delimiter the Python reader needs. With --tables-only the free text is
    // left out of the CSV.
    const Case cases[] = {
        {{"--csv"}, ",", false},
        {{"--csv", "--tables-only", "-d", "semicolon"}, ";", true},
        {{"--csv", "--tables-only", "-d", "tab"}, "\t", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> arguments = c.options;
        arguments.push_back(at("cells.pdf").string());
        const Finished run = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // With --csv the output is cells.csv and no text file is written.
        EXPECT_FALSE(fs::exists(at("cells.txt")));
        std::vector<std::vector<std::string>> expected = cells;
        if (!c.tablesOnly) {
            // Each free-text line is one field; the block ends with an empty line.
            const std::string indent(17, ' ');
            // Each free-text line is one field, indented 17 spaces as in the text file. An empty
            // row follows for the line ending the block.
            expected.insert(expected.begin(),
                            {{indent + "Prose, with \"quotes\""}, {indent + "and a; semicolon"}, {}});
        }
        EXPECT_EQ(readCsvWithPython(at("cells.csv"), c.delimiter), expected) << readFile(at("cells.csv"));
    }
}

// A table whose header spans: "Region" two rows, "Sales" two columns, and
// an empty cell under "Note"; its last row holds numbers as reports print
// them. Rows 18 points deep from y 720 down; columns at x 72, 172, 252, 332,
// 412.
void drawSpanningTable(Page& page) {
    // The table's outer edges in x; rows are 18 points deep.
    const double left = 72, right = 412;
    // Full-width rules at the top, under the second header row and at the bottom. The rule at 702
    // starts at 172, so "Region" has one cell over both header rows.
    for (const double y : {720.0, 684.0, 666.0}) page.line(left, y, right, y);
    page.line(172, 702, right, 702);
    // Verticals at 72, 172, 332 and 412 run the full height. The one at 252 starts at 702, so
    // "Sales" covers 172 to 332 above the two year columns.
    for (const double x : {72.0, 172.0, 332.0, 412.0}) page.line(x, 720, x, 666);
    page.line(252, 702, 252, 666);
    // Each text starts 4 points right of its cell's left edge.
    const auto put = [&](double x, double y, const std::string& text) { page.text(Font::kHelvetica, 9, x + 4, y, text); };
    put(72, 706, "Region");
    put(172, 708, "Sales");
    put(332, 708, "Note");
    put(172, 690, "2023");
    put(252, 690, "2024");
    put(72, 672, "North");
    put(172, 672, "1,234.50");
    put(252, 672, "(12)");
    put(332, 672, "-3.5%");
}

// One field per grid column. Positions a spanning cell covers, and the empty cell under "Note",
// are empty fields.
const std::vector<std::vector<std::string>> kSpanningRows = {
    {"Region", "Sales", "", "Note"}, {"", "2023", "2024", ""}, {"North", "1,234.50", "(12)", "-3.5%"}};

TEST_F(GridwiseTest, CsvRowsHaveOneFieldPerColumnOfTheTable) {
    Document document;
    drawSpanningTable(document.addPage());
    document.save(at("spans.pdf").string());
    // A bundled example, converted in the same run as the spanning table.
    fs::copy_file(fs::path(GRIDWISE_EXAMPLES_DIR) / "stock-report.pdf", at("stock-report.pdf"));

    const Finished run =
        runWithPipes(kLauncher, {"-q", "--csv", "--tables-only", at("spans.pdf").string(), at("stock-report.pdf").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readCsvWithPython(at("spans.csv"), ","), kSpanningRows);
    const std::string stock = readFile(at("stock-report.csv"));
    // The first two rows show spans the same way: an empty field after each header that covers two
    // columns, and empty fields under those left of them.
    EXPECT_TRUE(stock.starts_with("Code,Part,North,,South,\r\n,,Units,Value,Units,Value\r\n"
                                  "P-1001,Hex bolt M8x40,481,3607.50,186,1395.00\r\n"))
        << stock;
    // Every non-empty row has the example's six columns.
    for (const std::vector<std::string>& row : readCsvWithPython(at("stock-report.csv"), ",")) {
        if (row.empty()) continue;
        EXPECT_EQ(row.size(), 6u) << testing::PrintToString(row);
    }

    // The text file keeps each cell once, without the covered positions.
    const Finished text = runWithPipes(kLauncher, {"-q", "--tables-only", at("spans.pdf").string()});
    ASSERT_EQ(text.status, 0) << text.err;
    // The text file writes each cell once: the header row has three cells, not four, and the
    // second row has no leading field for the position "Region" covers.
    EXPECT_EQ(readFile(at("spans.txt")), "Region\tSales\tNote\r\n2023\t2024\t\r\nNorth\t1,234.50\t(12)\t-3.5%\r\n");
}

// What json_rows.py prints of a JSON output: per table its kind and its
// non-empty texts, then the free-text lines.
struct JsonReading {
    // One entry per table, in order.
    std::vector<std::string> kinds;
    // Per table, its non-empty cell texts in order.
    std::vector<std::vector<std::string>> tableTexts;
    // The free-text lines, in order.
    std::vector<std::string> lines;
};

// Empty parts between adjacent separators are kept, but text after the last separator is dropped:
// "a\tb" gives only {"a"}. Callers append a separator, or read text that ends with one.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c != separator) {
            part += c;
            continue;
        }
        parts.push_back(std::move(part));
        part.clear();
    }
    return parts;
}

JsonReading readJsonWithPython(const fs::path& path) {
    const Finished read = runWithPipes(GRIDWISE_PYTHON, {GRIDWISE_JSON_ROWS_SCRIPT, path.string()});
    EXPECT_EQ(read.status, 0) << read.err;
    JsonReading reading;
    // '\x1d' divides the tables from the free-text lines. Without it the reading stays empty.
    const size_t split = read.out.find('\x1d');
    if (split == std::string::npos) return reading;
    // Tables are divided by '\x1e' and their fields by '\x1f'. The first field is the table's kind
    // and the rest its texts.
    for (const std::string& table : splitAt(read.out.substr(0, split), '\x1e')) {
        std::vector<std::string> texts = splitAt(table, '\x1f');
        reading.kinds.push_back(texts.front());
        texts.erase(texts.begin());
        reading.tableTexts.push_back(std::move(texts));
    }
    // The free-text lines after the divider, each ended by '\x1f'.
    reading.lines = splitAt(read.out.substr(split + 1), '\x1f');
    return reading;
}

// The lines of a text file, without their CR LF.
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    // Cuts at each CR LF and steps past the two characters. An empty line inside gives an empty
    // string, and a final CR LF adds none: "a\r\n\r\nb\r\n" gives {"a", "", "b"}.
    for (size_t start = 0, end; start < text.size(); start = end + 2) {
        end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Every bundled example, with each way of finding tables: the JSON rows
// hold the texts of the text file's table rows, in order, and its free
// text the other lines of the text file.
TEST_F(GridwiseTest, TheJsonOfEveryExampleHoldsTheRowsAndTheTextOfItsTextFile) {
    std::set<std::string> kindsSeen;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(GRIDWISE_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".pdf") continue;
        const fs::path pdf = at(entry.path().filename().string());
        fs::copy_file(entry.path(), pdf, fs::copy_options::overwrite_existing);
        // The third entry, "-q", repeats a switch the runs already carry, giving the default
        // search for tables.
        for (const std::string option : {"--whitespace-tables", "--open-frames", "-q"}) {
            SCOPED_TRACE(pdf.filename().string() + " " + option);
            // Runs the PDF with `switches`, quiet, with the current option, and returns the output
            // file with `extension`.
            const auto output = [&](const std::vector<std::string>& switches, const char* extension) {
                std::vector<std::string> arguments = switches;
                arguments.insert(arguments.end(), {"-q", option, pdf.string()});
                const Finished run = runWithPipes(kLauncher, arguments);
                EXPECT_EQ(run.status, 0) << run.err;
                return readFile(fs::path(pdf).replace_extension(extension));
            };
            const std::vector<std::string> rowLines = textLines(output({"--tables-only"}, ".txt"));
            const std::vector<std::string> allLines = textLines(output({}, ".txt"));
            // --tables-only changes nothing in the JSON document.
            EXPECT_EQ(output({"--json"}, ".json"), output({"--json", "--tables-only"}, ".json"));
            const JsonReading json = readJsonWithPython(fs::path(pdf).replace_extension(".json"));

            // Starts with one table; each empty line of the table-only text begins the next. A tab
            // is appended so splitAt keeps the last field, and empty fields are dropped as the
            // JSON lists only non-empty texts.
            std::vector<std::vector<std::string>> tableTexts(1);
            for (const std::string& line : rowLines) {
                if (line.empty()) {
                    tableTexts.emplace_back();
                    continue;
                }
                for (const std::string& field : splitAt(line + "\t", '\t'))
                    if (!field.empty()) tableTexts.back().push_back(field);
            }
            // With no table rows at all the JSON holds no table, so the one empty table is
            // removed.
            if (rowLines.empty()) tableTexts.clear();
            EXPECT_EQ(json.tableTexts, tableTexts);
            std::vector<std::string> freeText;
            size_t nextRow = 0;
            // Walks the full text. A line equal to the next unmatched table row, skipping the
            // empty lines between tables, is taken as that row. Every other non-empty line is free
            // text.
            for (const std::string& line : allLines) {
                if (line.empty()) continue;
                while (nextRow < rowLines.size() && rowLines[nextRow].empty()) ++nextRow;
                if (nextRow < rowLines.size() && line == rowLines[nextRow]) ++nextRow;
                else freeText.push_back(line);
            }
            EXPECT_EQ(json.lines, freeText);
            kindsSeen.insert(json.kinds.begin(), json.kinds.end());
            ++checked;
        }
    }
    // At least 12 runs, and all three kinds of table met across the examples.
    EXPECT_GE(checked, 12);
    EXPECT_EQ(kindsSeen, (std::set<std::string>{"ruled", "open sides", "white space"}));
}

TEST_F(GridwiseTest, TheJsonGivesTheCellsOnTheGridWithTheirBoxesFromTheTopLeft) {
    Document document;
    Page& page = document.addPage();
    addFreeText(page, 750, "Sales by region", "in euros, \"net\"");
    drawSpanningTable(page);
    document.save(at("spans.pdf").string());

    const Finished run = runWithPipes(kLauncher, {"--json", at("spans.pdf").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "gridwise: 1 file converted (1 page)\n");
    const JsonReading json = readJsonWithPython(at("spans.json"));
    // The free-text lines keep the 17-space indent they have in the text file.
    EXPECT_EQ(json.lines, (std::vector<std::string>{std::string(17, ' ') + "Sales by region",
                                                    std::string(17, ' ') + "in euros, \"net\""}));
    // The document itself, read by Python: the page, the table's box, rows
    // and the spanning cells.
    const Finished read = runWithPipes(
        GRIDWISE_PYTHON,
        {"-c",
         "import json, sys\n"
         "d = json.load(open(sys.argv[1]))\n"
         "p = d['pages'][0]\n"
         "t = p['tables'][0]\n"
         "print(d['file'] == sys.argv[2], p['number'], p['width'], p['height'], t['kind'], t['bbox'])\n"
         "print(t['rows'])\n"
         "for c in t['cells'][:2]: print(c)\n",
         at("spans.json").string(), at("spans.pdf").string()});
    ASSERT_EQ(read.status, 0) << read.err;
    // Boxes count from the page's top left. The table's top at 720 becomes 792 − 720 = 72 and its
    // bottom at 666 becomes 126. "Region" spans two 18-point rows, 72 to 108, and "Sales" two
    // columns, 172 to 332.
    EXPECT_EQ(read.out,
              "True 1 612 792 ruled [72, 72, 412, 126]\n"
              "[['Region', 'Sales', '', 'Note'], ['', '2023', '2024', ''], ['North', '1,234.50', '(12)', '-3.5%']]\n"
              "{'row': 0, 'column': 0, 'row_span': 2, 'column_span': 1, 'box': [72, 72, 172, 108], 'text': 'Region'}\n"
              "{'row': 0, 'column': 1, 'row_span': 1, 'column_span': 2, 'box': [172, 72, 332, 90], 'text': 'Sales'}\n");
}

// What xlsx_cells.py prints of a workbook, line by line.
std::vector<std::string> readXlsxWithPython(const fs::path& path) {
    // Each printed line ends with a newline, so splitAt keeps every line.
    const Finished read = runWithPipes(GRIDWISE_PYTHON, {GRIDWISE_XLSX_CELLS_SCRIPT, path.string()});
    EXPECT_EQ(read.status, 0) << read.err;
    return splitAt(read.out, '\n');
}

TEST_F(GridwiseTest, TheWorkbookHasASheetPerTableMergedSpansAndNumbersAsNumbers) {
    Document document;
    Page& first = document.addPage();
    addFreeText(first, 750, "Sales by region", "not in the workbook");
    drawSpanningTable(first);
    // Currency amounts become numbers with a format. Texts with leading zeros, ranges and dates
    // stay strings.
    RuledTable texts = twoColumnTable(600, {{"\u00a3 12", "$1,200"}, {"00123", "12-14"}, {"2024-01-05", "Bolt"}});
    first.ruledTable(texts);
    // A page whose numbers put a comma before the decimals.
    document.addPage().ruledTable(twoColumnTable(700, {{"1.234,50", "12,5"}, {"1.000", "x"}}));
    // A third page holds only prose and adds no sheet.
    addFreeText(document.addPage(), 700, "A page of", "prose alone");
    document.save(at("book.pdf").string());

    const Finished run = runWithPipes(kLauncher, {"--xlsx", at("book.pdf").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "gridwise: 1 file converted (3 pages)\n");
    // --xlsx writes the workbook instead of a text file.
    EXPECT_FALSE(fs::exists(at("book.txt")));
    // One sheet per table, named by page and table number. Merged ranges come before the cells;
    // each cell line gives its type (s or n), value and number format.
    EXPECT_EQ(readXlsxWithPython(at("book.xlsx")),
              (std::vector<std::string>{
                  "sheet p1 t1",
                  "merged A1:A2",
                  "merged B1:C1",
                  "A1 s Region General",
                  "B1 s Sales General",
                  "D1 s Note General",
                  "B2 n 2023 0",
                  "C2 n 2024 0",
                  "A3 s North General",
                  "B3 n 1234.5 #,##0.00",
                  "C3 n -12 0;(0)",
                  "D3 n -0.035 0.0%",
                  "sheet p1 t2",
                  "A1 n 12 \"\u00a3 \"0",
                  "B1 n 1200 \"$\"#,##0",
                  "A2 s 00123 General",
                  "B2 s 12-14 General",
                  "A3 s 2024-01-05 General",
                  "B3 s Bolt General",
                  "sheet p2 t1",
                  "A1 n 1234.5 #,##0.00",
                  "B1 n 12.5 0.0",
                  "A2 n 1000 #,##0",
                  "B2 s x General",
              }));

    // Without tables: one sheet that says so, --tables-only or not.
    Document prose;
    addFreeText(prose.addPage(), 700, "Only prose", "on this page");
    prose.save(at("prose.pdf").string());
    // With or without --tables-only, a document without tables gets one sheet saying so.
    for (const std::vector<std::string>& switches : {std::vector<std::string>{"--xlsx"}, {"--xlsx", "--tables-only"}}) {
        std::vector<std::string> arguments = switches;
        arguments.push_back(at("prose.pdf").string());
        const Finished none = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(none.status, 0) << none.err;
        EXPECT_EQ(readXlsxWithPython(at("prose.xlsx")),
                  (std::vector<std::string>{"sheet no tables", "A1 s No table found in prose.pdf General"}));
    }
}

// A folder's stamp: its entries and when they last changed; writing a file
// into it, even one removed again, changes it.
struct FolderStamp {
    // Sorted entry names.
    std::vector<std::string> names;
    // The folder's own last change time. Adding or removing an entry changes it, even when the
    // entry is gone again.
    fs::file_time_type changed;
    // Two stamps are equal only when both the names and the time match.
    bool operator==(const FolderStamp&) const = default;
};

FolderStamp stampFolder(const fs::path& folder) {
    FolderStamp stamp{{}, fs::last_write_time(folder)};
    for (const auto& entry : fs::directory_iterator(folder)) stamp.names.push_back(entry.path().filename().string());
    std::sort(stamp.names.begin(), stamp.names.end());
    return stamp;
}

TEST_F(GridwiseTest, AnOutputFolderTakesTheOutputsAndThePdfFolderIsNotWritten) {
    fs::create_directories(at("archive"));
    fs::create_directories(at("out"));
    tablePdf("archive/a.pdf");
    tablePdf("archive/b.pdf", {{"Only", "one", "row"}});
    std::ofstream(at("out/b.txt")) << "stale output";
    // Read-only, as a mounted archive; root may still write into it, so the
    // test looks at the folder itself.
    fs::permissions(at("archive"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Taken before any run, so a change by either case is caught.
    const FolderStamp before = stampFolder(at("archive"));

    struct Case {
        std::vector<std::string> options;
        std::string extension;
        std::string a, b;
    };
    const Case cases[] = {
        {{"-O", at("out").string()}, ".txt", kPartsWithTabs, "Only\tone\trow\r\n"},
        {{"--output-dir=" + at("out").string(), "--csv"}, ".csv", "Part,Qty,Price\r\nBolt,12,0.40\r\n",
         "Only,one,row\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> arguments = c.options;
        arguments.push_back(at("archive").string());
        const Finished run = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "gridwise: 2 files converted (2 pages)\n");
        EXPECT_EQ(readFile(at("out/a" + c.extension)), c.a);
        EXPECT_EQ(readFile(at("out/b" + c.extension)), c.b);
        // No entry added or removed in the archive folder, and its change time is unchanged.
        EXPECT_TRUE(stampFolder(at("archive")) == before);
    }
    std::vector<std::string> written = stampFolder(at("out")).names;
    // Both cases write into out. The stale b.txt is replaced, and each case's outputs keep their
    // own extension.
    EXPECT_EQ(written, (std::vector<std::string>{"a.csv", "a.txt", "b.csv", "b.txt"}));
    // Write permission restored so TearDown can remove the folder.
    fs::permissions(at("archive"), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(GridwiseTest, AnOutputFolderThatCannotTakeTheOutputsConvertsNothing) {
    fs::create_directories(at("one"));
    fs::create_directories(at("two"));
    fs::create_directories(at("out"));
    tablePdf("one/same.pdf");
    tablePdf("two/same.pdf");
    // A plain file, for the case that names it as the output folder.
    std::ofstream(at("file")) << "not a folder";
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The last case has two inputs with the same stem, which would write the same file in the
    // output folder. The run refuses them before converting either.
    const Case cases[] = {
        {{"-O", at("missing").string(), at("one").string()}, "no such output folder: " + at("missing").string()},
        {{"-O", at("file").string(), at("one").string()}, "not a folder: " + at("file").string()},
        {{"-O", "", at("one").string()}, "the output folder name is empty"},
        {{"-O", at("out").string(), at("one/same.pdf").string(), at("two/same.pdf").string()},
         "refusing to convert both " + at("one/same.pdf").string() + " and " + at("two/same.pdf").string() +
             ": both would write " + at("out/same.txt").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Finished run = runWithPipes(kLauncher, c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "gridwise: " + c.message + "\nTry 'gridwise --help' for more information.\n");
        // In every case nothing is written, neither into the output folder nor beside the inputs,
        // and the missing folder is not created.
        EXPECT_TRUE(fs::is_empty(at("out")));
        EXPECT_FALSE(fs::exists(at("one/same.txt")));
        EXPECT_FALSE(fs::exists(at("missing")));
    }
}

TEST_F(GridwiseTest, TheSummaryCountsFilesAndPagesAndNamesTheFailures) {
    tablePdf("1-one-page.pdf");
    Document twoPages;
    twoPages.addPage().ruledTable(twoColumnTable(700, {{"Page", "one"}}));
    twoPages.addPage().ruledTable(twoColumnTable(700, {{"Page", "two"}}));
    twoPages.save(at("2-two-pages.pdf").string());
    writeDamagedPdf(at("3-damaged.pdf").string());

    const Finished one = runWithPipes(kLauncher, {at("1-one-page.pdf").string()});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.err, "gridwise: 1 file converted (1 page)\n");

    // The folder run adds the two-page document and a damaged file: two files and three pages
    // convert.
    const Finished all = runWithPipes(kLauncher, {dir_.string()});
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(all.err, "gridwise: " + at("3-damaged.pdf").string() +
                           ": the file is damaged\ngridwise: 2 files converted (3 pages), 1 failed: 3-damaged.pdf\n");

    const Finished quiet = runWithPipes(kLauncher, {"-q", dir_.string()});
    EXPECT_EQ(quiet.status, 1);
    // Quiet drops the summary but keeps the failure line.
    EXPECT_FALSE(contains(quiet.err, "converted (")) << quiet.err;
    EXPECT_EQ(quiet.err, "gridwise: " + at("3-damaged.pdf").string() + ": the file is damaged\n");
}


// A document of `count` pages, on page N one ruled row "Page", "N", "x".
fs::path numberedPages(const fs::path& path, int count) {
    Document document;
    for (int n = 1; n <= count; ++n) {
        RuledTable table;
        table.columnWidths = {110, 90, 90};
        // One row per page, the page's number in the middle cell, so the rows show which pages
        // were written.
        table.cells = {{"Page", std::to_string(n), "x"}};
        document.addPage().ruledTable(table);
    }
    document.save(path.string());
    return path;
}

// The expected text: one "Page", N, "x" row per page, in the order given.
std::string pageRows(const std::vector<int>& pages) {
    std::string rows;
    for (int n : pages) rows += "Page\t" + std::to_string(n) + "\tx\r\n";
    return rows;
}

TEST_F(GridwiseTest, PagesChooseWhatIsAnalysedWrittenAndDrawn) {
    const std::string pdf = numberedPages(at("five.pdf"), 5).string();
    struct Case {
        std::string pages;
        std::vector<int> written;
    };
    // "2-" runs to the last page. "4-5,1" is written in page order 1, 4, 5, not in the order
    // listed.
    const Case cases[] = {
        {"1,3-4", {1, 3, 4}}, {"2-", {2, 3, 4, 5}}, {"5", {5}}, {"4-5,1", {1, 4, 5}}, {"1-5", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        const Finished run = runWithPipes(kLauncher, {"-p", c.pages, pdf});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(at("five.txt")), pageRows(c.written));
    }
    // The pictures keep each page's own number; CSV holds the chosen rows.
    const Finished drawn = runWithPipes(kLauncher, {"-q", "--csv", "-s", "--pages=3", pdf});
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(readFile(at("five.csv")), "Page,3,x\r\n");
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(at("five-tables"))) pictures.push_back(entry.path().filename());
    // The one picture keeps page 3's own number and is not renumbered from 1.
    EXPECT_EQ(pictures, std::vector<std::string>{"page-0003.png"});
}

// A file that lacks a page named fails alone, by name; the others convert.
TEST_F(GridwiseTest, APagePastTheEndFailsThatFileAlone) {
    numberedPages(at("a-three.pdf"), 3);
    numberedPages(at("b-one.pdf"), 1);
    // An earlier output of the file that will fail. It must survive the failure.
    std::ofstream(at("b-one.txt"), std::ios::binary) << "earlier";
    for (const std::string jobs : {"1", "2"}) {
        SCOPED_TRACE("-j " + jobs);
        // The same page list applies to each file in the folder. b-one has only one page, so page
        // 3 is past its end.
        const Finished run = runWithPipes(kLauncher, {"-j", jobs, "-p", "1,3", dir_.string()});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(readFile(at("a-three.txt")), pageRows({1, 3}));
        EXPECT_EQ(readFile(at("b-one.txt")), "earlier");
        EXPECT_EQ(run.err, "gridwise: " + at("b-one.pdf").string() +
                               ": it has no page 3 (it has 1 page)\ngridwise: 1 file converted (3 pages), 1 failed: "
                               "b-one.pdf\n");
    }
}

TEST_F(GridwiseTest, ABadPageListConvertsNothing) {
    const std::string pdf = numberedPages(at("two.pdf"), 2).string();
    // Each bad list is a usage error, and nothing is converted.
    const std::pair<std::string, std::string> cases[] = {
        {"3-1", "bad page range: 3-1 ends before it starts"},
        {"0", "bad page range: pages are counted from 1, not 0"},
        {"x", "bad page range: x is not a page or a range of pages"},
        {"", "the page list is empty"},
    };
    for (const auto& [pages, message] : cases) {
        SCOPED_TRACE(pages);
        const Finished run = runWithPipes(kLauncher, {"--pages", pages, pdf});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "gridwise: " + message + "\nTry 'gridwise --help' for more information.\n");
        EXPECT_FALSE(fs::exists(at("two.txt")));
    }
}

// A wrong or missing password is named as such; the right one, given on
// the command line or in a file's first line, converts.
TEST_F(GridwiseTest, APasswordOpensAFileThatHasOne) {
    Document document;
    RuledTable table;
    table.columnWidths = {110, 90, 90};
    table.cells = kParts;
    document.addPage().ruledTable(table);
    // A password holding a blank, so it must reach the host as one value.
    document.save(at("locked.pdf").string(), {.userPassword = "pass word"});
    const std::string pdf = at("locked.pdf").string();
    // Only the file's first line is the password; the second line must be ignored.
    writeTextFile(at("right.key").string(), "pass word\nnot this line\n");
    writeTextFile(at("wrong.key").string(), "guess\n");
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string reason;  // empty: converted
    };
    const Case cases[] = {
        {{}, 1, "needs a password"},
        {{"--password", "guess"}, 1, "wrong password"},
        {{"--password-file", at("wrong.key").string()}, 1, "wrong password"},
        {{"--password", "pass word"}, 0, ""},
        {{"--password-file=" + at("right.key").string()}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        // The output is removed before each case, so its absence after a failure proves nothing
        // was written.
        fs::remove(at("locked.txt"));
        std::vector<std::string> arguments = c.options;
        arguments.push_back(pdf);
        const Finished run = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.reason.empty()) {
            EXPECT_EQ(readFile(at("locked.txt")), kPartsWithTabs);
            EXPECT_EQ(run.err, "gridwise: 1 file converted (1 page)\n");
        } else {
            EXPECT_FALSE(fs::exists(at("locked.txt")));
            EXPECT_TRUE(run.err.starts_with("gridwise: " + pdf + ": " + c.reason + "\n")) << run.err;
        }
    }
    // An unreadable password file is a usage error, status 2, reported before any file is tried.
    const Finished missing = runWithPipes(kLauncher, {"--password-file", at("none.key").string(), pdf});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "gridwise: cannot read the password file " + at("none.key").string() +
                               "\nTry 'gridwise --help' for more information.\n");
}

// Runs the launcher with `input` as its standard input.
Finished runWithInput(const fs::path& input, const std::vector<std::string>& arguments) {
    // The path goes through an environment variable rather than into the script text, so no
    // character in it needs quoting. Within sh -c, $0 is the launcher and "$@" the arguments.
    std::vector<std::string> shell{"-c", "exec \"$0\" \"$@\" < \"$GRIDWISE_TEST_INPUT\"", kLauncher};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    // Placed before the shell, so env sets GRIDWISE_TEST_INPUT for it. The final list is: the
    // variable, /bin/sh, -c, the script, the launcher, the arguments.
    shell.insert(shell.begin(), "GRIDWISE_TEST_INPUT=" + input.string());
    shell.insert(shell.begin() + 1, "/bin/sh");
    return runWithPipes("/usr/bin/env", shell);
}

TEST_F(GridwiseTest, StandardInputAndOutput) {
    const std::string parts = tablePdf("parts.pdf").string();
    const std::string pages = numberedPages(at("pages.pdf"), 3).string();
    writeDamagedPdf(at("damaged.pdf").string());

    // "-" reads one PDF; its output goes to standard output unless -O names a folder.
    const Finished in = runWithInput(parts, {"-"});
    EXPECT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out, kPartsWithTabs);
    EXPECT_EQ(in.err, "gridwise: 1 file converted (1 page)\n");
    fs::create_directories(at("out"));
    // Read from "-" with an output folder, the output takes the name stdin.txt, and nothing
    // reaches standard output.
    const Finished intoFolder = runWithInput(pages, {"-q", "-p", "2", "-O", at("out").string(), "-"});
    EXPECT_EQ(intoFolder.status, 0) << intoFolder.err;
    EXPECT_EQ(intoFolder.out, "");
    EXPECT_EQ(readFile(at("out/stdin.txt")), pageRows({2}));
    // A damaged input on standard input is named "standard input" in the failure line.
    const Finished notPdf = runWithInput(at("damaged.pdf"), {"-"});
    EXPECT_EQ(notPdf.status, 1);
    EXPECT_EQ(notPdf.out, "");
    EXPECT_TRUE(notPdf.err.starts_with("gridwise: standard input: the file is damaged\n")) << notPdf.err;

    // Each file's output whole, in the order given, with one host or several;
    // a file that fails gives nothing and is named on standard error.
    for (const std::string jobs : {"1", "2"}) {
        for (const std::string to : {"-O-", "--stdout"}) {
            SCOPED_TRACE("-j " + jobs + " " + to);
            // The order is three pages, the damaged file, standard input and parts. The outputs
            // must follow it whole, whatever the number of hosts.
            const Finished out = runWithInput(parts, {"-j", jobs, to, pages, at("damaged.pdf"), "-", parts});
            EXPECT_EQ(out.status, 1) << out.err;
            // Five pages: three from pages.pdf and one each from standard input and parts.pdf.
            EXPECT_EQ(out.out, pageRows({1, 2, 3}) + kPartsWithTabs + kPartsWithTabs);
            EXPECT_EQ(out.err, "gridwise: " + at("damaged.pdf").string() +
                                   ": the file is damaged\n"
                                   "gridwise: 3 files converted (5 pages), 1 failed: damaged.pdf\n");
        }
    }
    // Output sent to standard output leaves no text file beside the inputs.
    EXPECT_FALSE(fs::exists(at("pages.txt")));
    EXPECT_FALSE(fs::exists(at("parts.txt")));
}

// Names that the host's file dialog or the engine's naming cannot take as
// they are convert like any other, beside the PDF or into -O's folder,
// and leave nothing else behind.
TEST_F(GridwiseTest, AnyFileNameConverts) {
    // Names with quotes, a backslash, a newline, a leading dash, a colon, wildcard characters,
    // blanks at the edges and a lone high byte.
    const std::vector<std::string> names = {
        "say \"hi\".pdf", "it's.pdf", "back\\slash.pdf", "new\nline.pdf", "-dash.pdf", "colon:here.pdf",
        "star*?.pdf",     " blank .pdf", "latin1-\xe9.pdf"};
    fs::create_directories(at("in"));
    fs::create_directories(at("out"));
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(tablePdf("in/" + name).string());
    for (const bool intoFolder : {false, true}) {
        SCOPED_TRACE(intoFolder ? "-O" : "beside");
        std::vector<std::string> arguments{"-s"};
        if (intoFolder) arguments.insert(arguments.end(), {"-O", at("out").string()});
        arguments.push_back("--");
        arguments.insert(arguments.end(), paths.begin(), paths.end());
        const Finished run = runWithPipes(kLauncher, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "gridwise: 9 files converted (9 pages)\n");
        const fs::path folder = intoFolder ? at("out") : at("in");
        std::set<std::string> expected;
        for (const std::string& name : names) {
            // The stem drops the four characters of ".pdf".
            const std::string stem = name.substr(0, name.size() - 4);
            EXPECT_EQ(readFile(folder / (stem + ".txt")), kPartsWithTabs) << stem;
            EXPECT_TRUE(fs::exists(folder / (stem + "-tables") / "page-0001.png")) << stem;
            // Each name must give its text file and its picture folder. Beside the inputs the PDF
            // itself is also expected.
            expected.insert({stem + ".txt", stem + "-tables"});
            if (!intoFolder) expected.insert(name);
        }
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
        // The folder holds exactly these entries: nothing else is left behind.
        EXPECT_EQ(found, expected);
    }
    // A name that needs no help is handed over as it is.
    const Finished plain = runWithPipes(kLauncher, {"-q", "--", at("in/it's.pdf").string()});
    // A name that needs no help converts the same way.
    EXPECT_EQ(plain.status, 0) << plain.err;
}

}  // namespace
}  // namespace gridwise::cli::test

namespace gridwise::cli::test {
namespace {

// A page that is one grey image of `width` x `height` pixels, rows top down,
// filling the whole page, as a scanner makes it.
void addScannedPage(Document& document, int width, int height, std::string grey) {
    Page& page = document.addPage();
    // addImage returns the name the content's Do operator uses. The test passes width × height
    // bytes, 80 for 8 × 10.
    const std::string image = page.addImage(width, height, std::move(grey));
    // The matrix scales the image to 612 by 792 points at the origin, so it covers the whole page.
    page.content = "q 612 0 0 792 0 0 cm /" + image + " Do Q\n";
}

TEST_F(GridwiseTest, ScannedPagesLeftUnreadAreNamedAndAFileWithoutTextFails) {
    Document mixed;
    mixed.addPage().ruledTable(twoColumnTable(700, {{"Page", "one"}}));
    // Page 2 of this document is a scan, while page 1 has a table with text.
    addScannedPage(mixed, 8, 10, std::string(80, '\xf0'));
    mixed.save(at("1-mixed.pdf").string());
    Document scan;
    // Every page of this document is a scan, so none has text.
    for (int page = 0; page < 2; ++page) addScannedPage(scan, 8, 10, std::string(80, '\xf0'));
    scan.save(at("2-scan.pdf").string());

    // With OCR off, each scanned page is named, with one host and with two.
    for (const char* jobs : {"1", "2"}) {
        SCOPED_TRACE(std::string("-j ") + jobs);
        const Finished run =
            runWithPipes(kLauncher, {"--ocr", "off", "-j", jobs, at("1-mixed.pdf").string(), at("2-scan.pdf").string()});
        EXPECT_EQ(run.status, 1) << run.err;
        for (const std::string& line :
             {"gridwise: page 2 of " + at("1-mixed.pdf").string() + " has no text layer: a scanned image?\n",
              "gridwise: page 1 of " + at("2-scan.pdf").string() + " has no text layer: a scanned image?\n",
              "gridwise: page 2 of " + at("2-scan.pdf").string() + " has no text layer: a scanned image?\n",
              "gridwise: " + at("2-scan.pdf").string() + ": no page has a text layer: a scanned document?\n"})
            EXPECT_TRUE(contains(run.err, line)) << line << run.err;
        // Three scanned pages are counted: one in the mixed file and both in the scan. Only the
        // mixed file converts.
        EXPECT_TRUE(run.err.ends_with(
            "gridwise: 1 file converted (2 pages), 1 failed: 2-scan.pdf; 3 scanned pages have no text layer\n"))
            << run.err;
        // The mixed file's text holds only its table page's row.
        EXPECT_EQ(readFile(at("1-mixed.txt")), "Page\tone\r\n");
    }

    // A file with text on some page converts with status 0, its scans named.
    const Finished mixedOnly = runWithPipes(kLauncher, {"--ocr", "off", at("1-mixed.pdf").string()});
    // A file with text on some page converts with status 0, even when other pages are scans.
    EXPECT_EQ(mixedOnly.status, 0) << mixedOnly.err;
    EXPECT_EQ(mixedOnly.err, "gridwise: page 2 of " + at("1-mixed.pdf").string() +
                                 " has no text layer: a scanned image?\n"
                                 "gridwise: 1 file converted (2 pages); 1 scanned page has no text layer\n");

    // Quiet: the file without text is still a failure, named as such.
    const Finished quiet = runWithPipes(kLauncher, {"-q", "--ocr", "off", at("2-scan.pdf").string()});
    EXPECT_EQ(quiet.status, 1);
    // Quiet keeps the file's failure line but drops the per-page notes and the summary.
    EXPECT_EQ(quiet.err, "gridwise: " + at("2-scan.pdf").string() + ": no page has a text layer: a scanned document?\n");
}

}  // namespace
}  // namespace gridwise::cli::test

namespace gridwise::cli::test {
namespace {

// Four rows of four cells: 16 cells, the count the scan cases compare against.
const std::vector<std::vector<std::string>> kStock = {{"Code", "Part", "Units", "Value"},
                                                       {"P-1001", "Hex bolt M8", "481", "3607.50"},
                                                       {"P-1002", "Hex nut M8", "592", "1243.20"},
                                                       {"P-1003", "Washer", "1200", "96.00"}};

std::vector<std::vector<std::string>> rowsOf(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The CR before each line's end is removed. Then the line is split at tabs, and a trailing
        // tab adds no empty last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// A scan of a ruled table converts to the table's rows: exactly from a
// clean 300 dpi scan, nearly so from a turned, blurred, noised and
// compressed 200 dpi one.
TEST_F(GridwiseTest, AScannedTableIsReadIntoItsRows) {
    Document page;
    RuledTable table;
    table.left = 60;
    table.top = 700;
    table.columnWidths = {90, 150, 80, 90};
    // Rows 22 points deep with 11-point text.
    table.rowHeight = 22;
    table.fontSize = 11;
    table.cells = kStock;
    page.addPage().ruledTable(table);
    // leastRightCells is how many of the 16 cells must match: all of them for the clean scan, 14
    // for the spoiled one.
    const struct {
        const char* name;
        int dpi;
        ScanFlaws flaws;
        size_t leastRightCells;
    } cases[] = {
        {"clean at 300 dpi", 300, {}, 16},
        {"spoiled at 200 dpi", 200, {0.6, 1, 8, 60, 3}, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites scan.pdf, so after the loop it holds the spoiled scan.
        scanned(page, c.dpi, c.flaws, dir_.string()).save(at("scan.pdf").string());
        const Finished run = runWithPipes(kLauncher, {at("scan.pdf").string()});
        EXPECT_EQ(run.status, 0) << run.err;
        // The summary counts the page read by OCR.
        EXPECT_EQ(run.err, "gridwise: 1 file converted (1 page, 1 read by OCR)\n");
        const std::vector<std::vector<std::string>> rows = rowsOf(readFile(at("scan.txt")));
        // Row count first, then each row's cell count, so the cell comparison below indexes only
        // cells that exist.
        ASSERT_EQ(rows.size(), kStock.size()) << readFile(at("scan.txt"));
        size_t right = 0;
        for (size_t row = 0; row < rows.size(); ++row) {
            ASSERT_EQ(rows[row].size(), kStock[row].size()) << readFile(at("scan.txt"));
            for (size_t column = 0; column < rows[row].size(); ++column) right += rows[row][column] == kStock[row][column];
        }
        EXPECT_GE(right, c.leastRightCells) << readFile(at("scan.txt"));
    }
    // Off, the same scan is named and fails for want of text.
    const Finished off = runWithPipes(kLauncher, {"--ocr", "off", at("scan.pdf").string()});
    // With OCR turned off, the same scan fails for want of text.
    EXPECT_EQ(off.status, 1);
    EXPECT_TRUE(contains(off.err, "page 1 of " + at("scan.pdf").string() + " has no text layer")) << off.err;
}

TEST_F(GridwiseTest, AnOcrLanguageWithoutDataIsNamedWithItsPackage) {
    tablePdf("a.pdf");
    // Two languages joined by '+'. Only the one with no data must be named.
    const Finished run = runWithPipes(kLauncher, {"--ocr-lang", "eng+fra0", at("a.pdf").string()});
    // A usage error, status 2, raised before any file is converted.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(contains(run.err, "gridwise: no OCR data for the language fra0 (Debian package tesseract-ocr-fra0)\n"))
        << run.err;
    EXPECT_FALSE(fs::exists(at("a.txt")));
}

}  // namespace
}  // namespace gridwise::cli::test
