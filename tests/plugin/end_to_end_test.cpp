// Batch Convert end to end: the real pdfhost, run unattended, loads the real
// plug-in, which drives the real engine over PDFs made by the test writer.
// The expected files follow from the engine's rules: free text on a grid of
// 4.5 points per column, tables as delimited rows, CR LF line ends.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_pdf.h"

extern char** environ;

namespace gridwise::plugin::testing {
namespace {

namespace fs = std::filesystem;
using namespace gridwise::testpdf;

const std::string kBatchItem = "ADBE:LV-Gridwise V1.0:BATCH";

struct HostRun {
    int exitStatus = -1;
    std::string output;  // standard output and standard error together
};

HostRun RunHost(const std::vector<std::string>& args) {
    HostRun run;
    int channel[2];
    if (pipe(channel) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(PDFHOST_FILE));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, PDFHOST_FILE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Makes the text of a free-text line: `column` blanks, then `text`.
std::string At(size_t column, const std::string& text) { return std::string(column, ' ') + text; }

// A report of two pages: free text, a ruled table, free text; then a page
// of free text alone, with a wide gap and an indented line.
Document Report() {
    Document document;
    Page& first = document.addPage();
    first.text(Font::kCourier, 12, 72, 740, "Quarterly stock");
    first.text(Font::kCourier, 10, 72, 725, "Counted by the night shift");
    RuledTable table;
    table.top = 700;
    table.columnWidths = {100, 80, 80};
    table.cells = {{"Part", "North", "South"}, {"Bolt", "120", "95"}, {"Nut, small", "85", "40"}};
    first.ruledTable(table);
    first.text(Font::kCourier, 10, 72, 620, "Values exclude tax.");
    first.text(Font::kCourier, 10, 72, 606, "Checked twice.");

    Page& second = document.addPage();
    second.text(Font::kCourier, 10, 72, 700, "Left");
    second.text(Font::kCourier, 10, 300, 700, "Right");
    second.text(Font::kCourier, 10, 90, 680, "Indented");
    return document;
}

// Two lines of free text over a table that ends the page; one cell empty.
Document PartsList() {
    Document document;
    Page& page = document.addPage();
    page.text(Font::kCourier, 10, 72, 740, "Second file");
    page.text(Font::kCourier, 10, 72, 726, "Parts list");
    RuledTable table;
    table.top = 700;
    table.columnWidths = {60, 120, 40};
    table.cells = {{"Code", "Name", "Qty"}, {"A1", "Alpha Beta", "3"}, {"B2", "", "7"}};
    page.ruledTable(table);
    return document;
}

// The expected text files. A free-text block ends with CR LF and the file
// adds one after every block; a table block gets only the file's.
std::string ExpectedReport(const std::string& d) {
    return At(17, "Quarterly stock") + "\r\n" + At(17, "Counted by the night shift") + "\r\n\r\n" +  //
           "Part" + d + "North" + d + "South\r\n" +                                                 //
           "Bolt" + d + "120" + d + "95\r\n" +                                                      //
           "Nut, small" + d + "85" + d + "40\r\n" +                                                 //
           At(17, "Values exclude tax.") + "\r\n" + At(17, "Checked twice.") + "\r\n\r\n" +         //
           // "Left" ends at 96; "Right" at x 300 is a wide gap away and
           // goes to column 300 / 4.5 = 66.
           At(17, "Left") + At(66 - 21, "Right") + "\r\n" + At(21, "Indented") + "\r\n\r\n";
}

std::string ExpectedPartsList(const std::string& d) {
    return At(17, "Second file") + "\r\n" + At(17, "Parts list") + "\r\n\r\n" +  //
           "Code" + d + "Name" + d + "Qty\r\n" +                                  //
           "A1" + d + "Alpha Beta" + d + "3\r\n" +                                //
           "B2" + d + d + "7\r\n";
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("gridwise-e2e-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs Batch Convert with the given delimiter answers over `files`.
    HostRun Convert(std::vector<std::string> delimiterAnswers, const std::vector<fs::path>& files) {
        std::vector<std::string> args = {"--run", kBatchItem};
        args.insert(args.end(), delimiterAnswers.begin(), delimiterAnswers.end());
        args.insert(args.end(), {"--press", "BitBtn1"});
        for (const auto& file : files) args.insert(args.end(), {"--file", file.string()});
        args.insert(args.end(), {"--fail-on-alert", "Convert failed."});
        HostRun run = RunHost(args);
        // Under the sanitizers a memory error or a leak in any of the three
        // programs ends the host with a report.
        EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
        return run;
    }

    fs::path folder;
};

TEST_F(EndToEndTest, EachDelimiterChoiceConvertsTwoFilesInOneBatch) {
    struct Case {
        const char* choice;
        std::vector<std::string> answers;
        std::string delimiter;
    };
    const Case cases[] = {
        {"Tab", {"--check", "RadioButtonTab"}, "\t"},
        {"Comma", {"--check", "RadioButtonComma"}, ","},
        {"Semicolon", {"--check", "RadioButtonSemicolon"}, ";"},
        {"Blank", {"--check", "RadioButtonBlank"}, " "},
        {"Other ||", {"--check", "RadioButtonOther", "--type", "EditOtherDelimit=||"}, "||"},
        {"Other, empty", {"--check", "RadioButtonOther", "--type", "EditOtherDelimit="}, ""},
    };
    const fs::path report = folder / "report.pdf";
    const fs::path parts = folder / "parts list.pdf";
    Report().save(report.string());
    PartsList().save(parts.string());
    for (const Case& c : cases) {
        fs::remove(folder / "report.txt");
        fs::remove(folder / "parts list.txt");
        const HostRun run = Convert(c.answers, {report, parts});
        EXPECT_EQ(run.exitStatus, 0) << c.choice << "\n" << run.output;
        EXPECT_NE(run.output.find("pdfhost: alert: OK!"), std::string::npos) << c.choice << "\n" << run.output;
        EXPECT_EQ(ReadFile(folder / "report.txt"), ExpectedReport(c.delimiter)) << c.choice;
        EXPECT_EQ(ReadFile(folder / "parts list.txt"), ExpectedPartsList(c.delimiter)) << c.choice;
    }
}

TEST_F(EndToEndTest, DamagedFileIsReportedAndTheGoodOnesConverted) {
    const fs::path first = folder / "first.pdf";
    const fs::path damaged = folder / "damaged.pdf";
    const fs::path last = folder / "last.pdf";
    Report().save(first.string());
    writeDamagedPdf(damaged.string());
    PartsList().save(last.string());

    const HostRun run = Convert({"--check", "RadioButtonComma"}, {first, damaged, last});

    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_EQ(ReadFile(folder / "first.txt"), ExpectedReport(","));
    EXPECT_EQ(ReadFile(folder / "last.txt"), ExpectedPartsList(","));
    EXPECT_FALSE(fs::exists(folder / "damaged.txt"));
    const std::string report = "pdfhost: alert: Cannot convert " + damaged.string() + ": ";
    const size_t reported = run.output.find(report);
    EXPECT_NE(reported, std::string::npos) << run.output;
    EXPECT_GT(run.output.find("pdfhost: alert: OK!"), reported) << run.output;
}

}  // namespace
}  // namespace gridwise::plugin::testing
