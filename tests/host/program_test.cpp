// The pdfhost program itself, run with the test plug-ins.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "test_folders.h"
#include "test_pdf.h"

namespace pdfhost {
namespace {

using testing::plugInFolder;
using testing::TempFolder;

// Holds the exit status and the full standard output and error of one run.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Starts the built pdfhost with the display variables removed, so it has no display to show a
// window on and has to work unattended. PDFHOST_TEST_PDF names the document the test plug-ins open
// and is empty when there is none. The run is given up to a minute to end.
ProgramRun runPdfhost(const std::vector<std::string>& args, const std::string& testPdf = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("PDFHOST_TEST_PDF", QString::fromStdString(testPdf));
    process.setProcessEnvironment(environment);
    QStringList arguments;
    for (const std::string& arg : args) arguments.push_back(QString::fromStdString(arg));
    process.start(PDFHOST_PROGRAM, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

class PdfhostProgram : public ::testing::Test {
protected:
    TempFolder folder;
    // Every run loads the same folder: two good plug-ins plus greedy, which is always refused, so
    // its report is the first thing on standard error.
    std::string plugIns = plugInFolder(folder, {"alpha", "beta", "greedy"});
};

// The exit status tells the outcome: 0 when the item ran, 5 when an alert matches --fail-on-alert
// or the command raised, 3 for an unknown item name, and 4 when a --press answer was never used.
// Alerts and errors go to standard error; only --list-menus writes to standard output.
TEST_F(PdfhostProgram, RunsAMenuItemUnattendedAndTellsTheOutcomeByItsStatus) {
    const std::string greedy = "pdfhost: plug-in " + plugIns + "/greedy.api: its setup failed";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // after the report on greedy.api
        std::string out;
    };
    const Case cases[] = {
        {{"--run", "TEST:ALPHA"}, 0, "pdfhost: alert: alpha runs\npdfhost: alert: beta: unload\npdfhost: alert: alpha: unload\n", ""},
        {{"--run", "TEST:ABOUT", "--fail-on-alert", "alpha runs"}, 5, "pdfhost: alert: alpha runs\n", ""},
        {{"--run", "TEST:BETA:RAISE"}, 5, "pdfhost: the command \"beta raise\" ended with an error: not an open document\n", ""},
        {{"--run", "TEST:NONE"}, 3, "pdfhost: there is no menu item named \"TEST:NONE\" (pdfhost --list-menus shows them)\n", ""},
        {{"--run", "TEST:BETA", "--press", "BitBtn1"}, 4, "pdfhost: alert: beta runs\npdfhost: answers left unused: --press BitBtn1\n", ""},
        {{"--list-menus"}, 0, "", "Maker [TEST:MAKER]\n  alpha [TEST:ALPHA]\n  alpha walk [TEST:ALPHA:WALK]\n  alpha raise [TEST:ALPHA:RAISE]\n  About [TEST:ABOUT]\n  beta [TEST:BETA]\n  beta walk [TEST:BETA:WALK]\n  beta raise [TEST:BETA:RAISE]\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--plug-ins", plugIns};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = runPdfhost(args);
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, c.status) << what << "\n" << run.err;
        // rfind at position 0 is a starts-with test, so the greedy refusal has to be the first
        // thing written.
        ASSERT_EQ(run.err.rfind(greedy, 0), 0u) << what << "\n" << run.err;
        // The case's text only has to appear somewhere in standard error; it need not be
        // everything after the greedy report.
        EXPECT_NE(run.err.find(c.err), std::string::npos) << what << "\n" << run.err;
        EXPECT_EQ(run.out, c.out) << what;
    }
}

// The alpha walk item opens the document named in PDFHOST_TEST_PDF and alerts what it found. When
// the open fails, it catches the host's exception and alerts its message, so the run still ends
// with status 0. The one-cell table gives four rule paths and one text.
TEST_F(PdfhostProgram, PlugInsReadDocumentsAndCatchTheHostsExceptions) {
    using namespace gridwise::testpdf;
    gridwise::testpdf::Document pdf;
    pdf.addPage().ruledTable({.left = 72, .top = 700, .columnWidths = {100}, .cells = {{"Cell"}}});
    pdf.save(folder.file("table.pdf"));
    writeDamagedPdf(folder.file("damaged.pdf"));

    struct Case {
        std::string pdf;
        std::string alert;
    };
    const Case cases[] = {
        {folder.file("table.pdf"), "pdfhost: alert: page 0 box 612x792: path(1) path(1) path(1) path(1) text(Cell)\n"},
        {folder.file("damaged.pdf"),
         "pdfhost: alert: alpha: cannot open: Cannot open \"" + folder.file("damaged.pdf") + "\": the file is damaged\n"},
        {folder.file("missing.pdf"),
         "pdfhost: alert: alpha: cannot open: Cannot open \"" + folder.file("missing.pdf") + "\": the file does not exist\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runPdfhost({"--plug-ins", plugIns, "--run", "TEST:ALPHA:WALK"}, c.pdf);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find(c.alert), std::string::npos) << run.err;
    }
}

// --help prints usage on standard output with status 0. A --type value without OBJECT=TEXT is a
// command-line error, reported first, with status 2. A run that asks for no unattended action
// wants a display, and with none it also ends with status 2.
TEST_F(PdfhostProgram, ExplainsItsCommandLine) {
    const ProgramRun help = runPdfhost({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: pdfhost", 0), 0u);

    const ProgramRun wrong = runPdfhost({"--run", "X", "--type", "NoEquals"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err.rfind("pdfhost: --type needs OBJECT=TEXT, not \"NoEquals\"\n", 0), 0u) << wrong.err;

    const ProgramRun noDisplay = runPdfhost({"--plug-ins", plugIns});
    EXPECT_EQ(noDisplay.status, 2);
    EXPECT_NE(noDisplay.err.find("there is no display"), std::string::npos) << noDisplay.err;
}

}  // namespace
}  // namespace pdfhost
