/*
 * Checks parseCommandLine, which turns the host's arguments into an Options value: a mode, the
 * menu command of an unattended run, dialog answers in the order given, alert lists, a timeout,
 * folders, scan reading and a password read from a file. Arguments it cannot use raise UsageError,
 * and the tests compare those messages word for word.
 */
#include "command_line.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "test_folders.h"

namespace pdfhost {
namespace {

// Renders each answer through describe, so a whole answer list compares as strings.
std::vector<std::string> described(const Options& options) {
    std::vector<std::string> out;
    for (const Answer& answer : options.answers) out.push_back(describe(answer));
    return out;
}

TEST(PdfhostCommandLine, ReadsAnUnattendedRunWithItsAnswersInOrder) {
    // Needed because the relative path rel/b.pdf comes back made absolute against the current
    // directory.
    const std::string cwd = std::filesystem::current_path().string();
    const Options options = parseCommandLine(
        {"--run", "ADBE:LV-Gridwise V1.0:BATCH", "--check", "RadioButtonOther", "--type", "EditOtherDelimit=a=b",
         "--type", "EditOtherDelimit=", "--press", "BitBtn1", "--file", "/one/a.pdf", "--file", "rel/b.pdf",
         "--fail-on-alert", "Convert failed.", "--timeout", "2.5", "--file", "/two/c.pdf", "--plug-ins", "/p",
         "--quiet-alert", "OK!"});
    EXPECT_EQ(options.mode, Options::Mode::kUnattended);
    EXPECT_EQ(options.command, "ADBE:LV-Gridwise V1.0:BATCH");
    // --type splits at the first '=' only, so "a=b" is the text, and an empty text is kept as an
    // answer of its own.
    EXPECT_EQ(described(options),
              (std::vector<std::string>{"--check RadioButtonOther", "--type EditOtherDelimit=a=b", "--type EditOtherDelimit=",
                                        "--press BitBtn1", "the file answer /one/a.pdf " + cwd + "/rel/b.pdf",
                                        "the file answer /two/c.pdf"}))
        << "consecutive --file options answer one dialog; another option in between starts a new answer";
    EXPECT_EQ(options.answers[2].text, "");
    EXPECT_EQ(options.failureAlerts, std::vector<std::string>{"Convert failed."});
    EXPECT_EQ(options.quietAlerts, std::vector<std::string>{"OK!"});
    // 2.5 seconds becomes 2500 milliseconds.
    EXPECT_EQ(options.timeout, std::chrono::milliseconds(2500));
    EXPECT_EQ(options.plugInFolder, "/p");
}

TEST(PdfhostCommandLine, ReadsAFileListAsOneAnswer) {
    testing::TempFolder folder;
    // Both CRLF and LF end a line, the blank line is skipped and blanks inside a name are kept.
    std::ofstream(folder.file("list")) << "/x/one.pdf\r\n\n/y/two words.pdf\n";
    const Options options = parseCommandLine({"--run", "X", "--files-from", folder.file("list")});
    ASSERT_EQ(options.answers.size(), 1u);
    EXPECT_EQ(options.answers[0].files, (std::vector<std::string>{"/x/one.pdf", "/y/two words.pdf"}));
}

// The password is the first line of its file, without its line break,
// blanks kept; it is never on the command line.
TEST(PdfhostCommandLine, ReadsThePasswordFromTheFirstLineOfAFile) {
    testing::TempFolder folder;
    const std::pair<std::string, std::string> cases[] = {
        {" two words \r\nsecond line\n", " two words "}, {"last", "last"}, {"", ""}, {"\nafter", ""}};
    // A file with no line break gives its whole content; one that starts with a line break gives
    // an empty password.
    for (const auto& [contents, password] : cases) {
        std::ofstream(folder.file("key"), std::ios::binary) << contents;
        EXPECT_EQ(parseCommandLine({"--run", "X", "--password-file", folder.file("key")}).password, password)
            << contents;
    }
    // Without --password-file the password is empty.
    EXPECT_EQ(parseCommandLine({"--run", "X"}).password, "");
}

TEST(PdfhostCommandLine, ChoosesTheModeOfTheRun) {
    struct Case {
        std::vector<std::string> args;
        Options::Mode mode;
        std::vector<std::string> documents;
    };
    // Plain arguments are documents opened in window mode, and "--" ends the options so
    // "--odd.pdf" counts as a document; --help wins over --run.
    const Case cases[] = {
        {{}, Options::Mode::kWindow, {}},
        {{"a.pdf", "--", "--odd.pdf"}, Options::Mode::kWindow, {"a.pdf", "--odd.pdf"}},
        {{"--list-menus", "--plug-ins", "/p"}, Options::Mode::kListMenus, {}},
        {{"--run", "X", "--help"}, Options::Mode::kHelp, {}},
    };
    for (const Case& c : cases) {
        const Options options = parseCommandLine(c.args);
        EXPECT_EQ(options.mode, c.mode) << ::testing::PrintToString(c.args);
        EXPECT_EQ(options.documents, c.documents);
    }
}

TEST(PdfhostCommandLine, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each case must be refused: timeouts must be plain positive numbers, answers and alert
    // options need --run, and an unattended run accepts no documents.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--run"}, "--run needs a value"},
        {{"--run", ""}, "--run needs a menu item name"},
        {{"--run", "X", "--type", "EditOnly"}, "--type needs OBJECT=TEXT, not \"EditOnly\""},
        {{"--run", "X", "--type", "=text"}, "--type needs OBJECT=TEXT, not \"=text\""},
        {{"--run", "X", "--press", ""}, "--press needs an object name"},
        {{"--run", "X", "--timeout", "0"}, "--timeout needs a positive number of seconds, not \"0\""},
        {{"--run", "X", "--timeout", "5s"}, "--timeout needs a positive number of seconds, not \"5s\""},
        {{"--run", "X", "--files-from", "/no/such/list"}, "cannot read the file list /no/such/list"},
        {{"--run", "X", "--password-file", "/no/such/key"}, "cannot read the password file /no/such/key"},
        {{"--check", "RadioButtonTab"}, "answers, --fail-on-alert and --quiet-alert need --run"},
        {{"--fail-on-alert", "x"}, "answers, --fail-on-alert and --quiet-alert need --run"},
        {{"--quiet-alert", "x"}, "answers, --fail-on-alert and --quiet-alert need --run"},
        {{"--run", "X", "a.pdf"}, "an unattended run opens no documents: a.pdf"},
    };
    for (const Case& c : cases) {
        // Only UsageError is caught here; any other exception leaves the loop and fails the test.
        try {
            parseCommandLine(c.args);
            ADD_FAILURE() << ::testing::PrintToString(c.args) << " accepted";
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace pdfhost

namespace pdfhost {
namespace {

TEST(PdfhostCommandLine, ReadsHowScansAreReadAndWhereTheirNotesGo) {
    const std::string cwd = std::filesystem::current_path().string();
    // A relative --page-notes path is made absolute against the current directory.
    const Options options =
        parseCommandLine({"--run", "X", "--ocr", "force", "--ocr-lang", "eng+deu", "--page-notes", "notes"});
    EXPECT_EQ(options.scans.mode, ScanReading::Mode::kForce);
    EXPECT_EQ(options.scans.languages, "eng+deu");
    EXPECT_EQ(options.pageNotes, cwd + "/notes");
    // Without --ocr, scans are read in the automatic mode.
    EXPECT_EQ(parseCommandLine({}).scans.mode, ScanReading::Mode::kAuto);
    // Refused: an unknown --ocr mode, an empty language list, --page-notes without --run, and
    // --ocr without a value.
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {"--run", "X", "--ocr", "on"}, {"--run", "X", "--ocr-lang", ""}, {"--page-notes", "n"}, {"--run", "X", "--ocr"}}) {
        EXPECT_THROW(parseCommandLine(wrong), UsageError) << ::testing::PrintToString(wrong);
    }
}

}  // namespace
}  // namespace pdfhost
