/*
 * Tests the unattended run: the window answerer, the printed and message-box alerts, the progress
 * line and its mirror, and the windows kept from painting. Each answerer test runs a fresh
 * OptionsDialog, which mimics the engine's options window, under a WindowAnswerer that is built
 * before the dialog's exec, finished after it and then asked whether it failed; its errors go to a
 * stream the test compares word for word. Alerts are routed through a PrintedAlerts that counts
 * one message as a failure. The progress tests write to a pseudo-terminal and compare the exact
 * bytes it received, control sequences included.
 */
#include "unattended.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "ASTypes.h"
#include "alerts.h"
#include "status_line.h"
#include "test_folders.h"

namespace pdfhost {
namespace {

using testing::TempFolder;
using namespace std::chrono_literals;

// The options dialog as the engine builds it: five delimiter radio buttons,
// the Other edit, and "Batch Convert", which runs a file-open dialog and
// keeps its selection. "Warn" shows a message box.
class OptionsDialog : public QDialog {
public:
    // Gives each control the object name an answer refers to; the five radio buttons sit 72 pixels
    // apart in one group, so checking one unchecks the others.
    OptionsDialog() {
        setObjectName("FormMain");
        setWindowTitle("LV-Gridwise V1.0");
        auto* group = new QButtonGroup(this);
        const std::pair<const char*, const char*> radios[] = {{"RadioButtonTab", "Tab"},
                                                              {"RadioButtonComma", "Comma"},
                                                              {"RadioButtonSemicolon", "Semicolon"},
                                                              {"RadioButtonBlank", "Blank"},
                                                              {"RadioButtonOther", "Other"}};
        int left = 8;
        for (const auto& [name, caption] : radios) {
            auto* radio = new QRadioButton(caption, this);
            radio->setObjectName(name);
            radio->setGeometry(left, 8, 70, 17);
            left += 72;
            group->addButton(radio);
            radios_.push_back(radio);
        }
        // Tab starts checked, so a run that checks no radio button gets a tab as its delimiter.
        radios_.front()->setChecked(true);
        edit_ = new QLineEdit(this);
        edit_->setObjectName("EditOtherDelimit");
        edit_->setGeometry(400, 5, 89, 21);
        auto* convert = new QPushButton("Batch Convert", this);
        convert->setObjectName("BitBtn1");
        convert->setGeometry(16, 64, 105, 65);
        connect(convert, &QPushButton::clicked, this, [this] { batchConvert(); });
        auto* warn = new QPushButton("Warn", this);
        warn->setObjectName("Warn");
        warn->setGeometry(168, 64, 97, 65);
        // The warning's text is the one the fixture's alerts count as a failure; the dialog is
        // accepted once the box has been closed.
        connect(warn, &QPushButton::clicked, this, [this] {
            QMessageBox::warning(this, "Error", "The disk is full.");
            accept();
        });
        resize(581, 183);
    }

    std::string delimiter;
    QStringList files;

private:
    // Uses Qt's own file dialog rather than the platform's, so its window and controls are Qt
    // widgets the answerer can find. A cancelled dialog returns without touching files or closing
    // the options dialog.
    void batchConvert() {
        QFileDialog dialog(this, "Open", QString(), "Pdf files (*.pdf)");
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (!dialog.exec()) return;
        files = dialog.selectedFiles();
        // These follow the first four radio buttons in order; the Other button, index 4, takes the
        // edit's text, which may be empty.
        const char* signs[] = {"\t", ",", ";", " "};
        for (size_t i = 0; i < 4; ++i)
            if (radios_[i]->isChecked()) delimiter = signs[i];
        if (radios_[4]->isChecked()) delimiter = edit_->text().toStdString();
        accept();
    }

    std::vector<QRadioButton*> radios_;
    QLineEdit* edit_;
};

// The Answer fields are given in order: kind, control name, text, then the file paths.
Answer check(const char* name) { return {Answer::Kind::kCheck, name, {}, {}}; }
Answer type(const char* name, const char* text) { return {Answer::Kind::kType, name, text, {}}; }
Answer press(const char* name) { return {Answer::Kind::kPress, name, {}, {}}; }
Answer files(std::vector<std::string> paths) { return {Answer::Kind::kFiles, {}, {}, std::move(paths)}; }

class Unattended : public ::testing::Test {
protected:
    // Creates four small files, one with a space and one with a non-ASCII letter in its name, so
    // the file-dialog answer is tested with such paths.
    Unattended() {
        std::filesystem::create_directories(folder.path() / "one");
        std::filesystem::create_directories(folder.path() / "two");
        for (const char* name : {"one/b.pdf", "two/a.pdf", "one/c d.pdf", "two/\u00fcber.pdf"}) std::ofstream(folder.file(name)) << "%PDF-1.4\n";
    }

    // Runs a fresh dialog with the answers; answers its result.
    int run(std::vector<Answer> answers, std::chrono::milliseconds timeout = 5s) {
        // A fresh dialog for every run, so the delimiter and files from an earlier case cannot
        // leak into the next.
        dialog = std::make_unique<OptionsDialog>();
        // Built before exec so it sees every window that opens during the run; finish() follows
        // exec and comes before failed() is read.
        WindowAnswerer answerer(std::move(answers), timeout, errors, &alerts);
        const int result = dialog->exec();
        answerer.finish();
        failed = answerer.failed();
        return result;
    }

    TempFolder folder;
    std::unique_ptr<OptionsDialog> dialog;
    // Not cleared between runs, so a test making several runs sees the errors of all of them
    // unless it clears the stream itself.
    std::ostringstream errors;
    std::ostringstream alertLines;
    // "The disk is full." is the one message counted as a failure.
    PrintedAlerts alerts{alertLines, nullptr, {"The disk is full."}};
    bool failed = false;
};

TEST_F(Unattended, AnswersTheOptionsDialogAndTheFileDialogInOrder) {
    // Deliberately not in name order: the expected selection keeps the order the paths were given
    // in.
    const std::vector<std::string> chosen = {folder.file("one/b.pdf"), folder.file("two/\u00fcber.pdf"),
                                             folder.file("two/a.pdf"), folder.file("one/c d.pdf")};
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        std::string delimiter;
    };
    // Setting "x" and then "" proves the edit's text is replaced rather than added to; typing into
    // the edit leaves Tab checked; checking an already checked button leaves it checked.
    const Case cases[] = {
        {"a radio button", {check("RadioButtonComma"), press("BitBtn1"), files(chosen)}, ","},
        {"Other with a text", {check("RadioButtonOther"), type("EditOtherDelimit", "||"), press("BitBtn1"), files(chosen)}, "||"},
        {"Other with an empty text", {type("EditOtherDelimit", "x"), check("RadioButtonOther"), type("EditOtherDelimit", ""), press("BitBtn1"), files(chosen)}, ""},
        {"typing with Tab checked", {type("EditOtherDelimit", ";;"), press("BitBtn1"), files(chosen)}, "\t"},
        {"a checked radio button stays checked", {check("RadioButtonTab"), check("RadioButtonTab"), press("BitBtn1"), files(chosen)}, "\t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.answers), QDialog::Accepted) << c.what << "\n" << errors.str();
        EXPECT_FALSE(failed) << c.what;
        EXPECT_EQ(dialog->delimiter, c.delimiter) << c.what;
        QStringList expected;
        for (const std::string& path : chosen) expected.push_back(QString::fromStdString(path));
        EXPECT_EQ(dialog->files, expected) << c.what;
    }
    // After all five runs, none has written an error.
    EXPECT_EQ(errors.str(), "");
}

TEST_F(Unattended, FailsAndClosesTheWindowsWhenAnAnswerCannotBeUsed) {
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        std::string message;
    };
    // Each case must end with the dialog rejected, no files chosen, the exact error line, and no
    // modal window left open.
    const Case cases[] = {
        {"a missing file", {press("BitBtn1"), files({folder.file("one/b.pdf"), folder.file("one/missing.pdf")})},
         "pdfhost: cannot answer the file dialog: " + folder.file("one/missing.pdf") + " does not exist or is not a file\n"},
        {"a folder given as a file", {press("BitBtn1"), files({folder.file("one")})},
         "pdfhost: cannot answer the file dialog: " + folder.file("one") + " does not exist or is not a file\n"},
        {"a control the window does not have", {check("RadioButtonNone")},
         "pdfhost: the window \"LV-Gridwise V1.0\" (FormMain) got no answer within 0.3 s: it has nothing for --check RadioButtonNone\n"},
        {"a push button to check", {check("BitBtn1")}, "pdfhost: BitBtn1 cannot be checked: it is a push button\n"},
        {"no answer for the file dialog", {press("BitBtn1")},
         "pdfhost: the window \"Open\" (QFileDialog) got no answer within 0.3 s: no answer was left for it\n"},
    };
    for (const Case& c : cases) {
        errors.str("");
        // 300 ms is the wait the expected messages report as "0.3 s".
        EXPECT_EQ(run(c.answers, 300ms), QDialog::Rejected) << c.what;
        EXPECT_TRUE(failed) << c.what;
        EXPECT_TRUE(dialog->files.isEmpty()) << c.what;
        EXPECT_EQ(errors.str(), c.message) << c.what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
    }
}

// The dialog is accepted after the first two answers; the two left over are listed in the order
// given and fail the run.
TEST_F(Unattended, AnswersLeftUnusedFailTheRun) {
    EXPECT_EQ(run({press("BitBtn1"), files({folder.file("two/a.pdf")}), check("RadioButtonComma"), press("BitBtn1")}),
              QDialog::Accepted);
    EXPECT_TRUE(failed);
    EXPECT_EQ(errors.str(), "pdfhost: answers left unused: --check RadioButtonComma, --press BitBtn1\n");
}

// No answer names the message box, yet it is printed and closed; the run has not failed, since
// every answer was used, but the message is a failure.
TEST_F(Unattended, MessageBoxesNoAnswerIsForArePrintedAndClosed) {
    EXPECT_EQ(run({press("Warn")}), QDialog::Accepted);
    EXPECT_FALSE(failed) << errors.str();
    EXPECT_EQ(alertLines.str(), "pdfhost: alert: The disk is full.\n");
    EXPECT_TRUE(alerts.failureSeen());
}

// MessageBoxAlerts opens a real box; the answerer, with no answers, closes it by its first button,
// so showAlert answers 1, and the box is printed through the PrintedAlerts passed to it.
TEST(MessageBoxAlerts, ShowsTheAlertAsAMessageBoxAndAnswersTheButtonChosen) {
    std::ostringstream errors, lines;
    PrintedAlerts printed(lines, nullptr, {});
    MessageBoxAlerts boxes(nullptr);
    // The answerer closes the box with its default button, the first one.
    WindowAnswerer answerer({}, 5s, errors, &printed);
    EXPECT_EQ(boxes.showAlert(ALERT_CAUTION, "Convert failed.", {"Retry", "Cancel"}), 1);
    answerer.finish();
    EXPECT_EQ(lines.str(), "pdfhost: alert: Convert failed.\n");
    EXPECT_EQ(errors.str(), "");
}

TEST(PrintedAlerts, PrintsOneLineEachAndMarksFailuresByExactMessage) {
    struct Case {
        std::string message;
        std::string line;
        bool failure;
    };
    // Failures match whole messages only ("Convert failed" without the period is none). Line
    // breaks, blank lines and CR LF alike become one space, the trailing break vanishes, and an
    // empty message still prints a line.
    const Case cases[] = {
        {"OK!", "pdfhost: alert: OK!\n", false},
        {"Convert failed.", "pdfhost: alert: Convert failed.\n", true},
        {"Convert failed", "pdfhost: alert: Convert failed\n", false},
        {"(c) Maker\n\nwww.example.com\r\nmail\n", "pdfhost: alert: (c) Maker www.example.com mail\n", false},
        {"", "pdfhost: alert: \n", false},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        PrintedAlerts alerts(out, nullptr, {"Convert failed.", "dll not found!"});
        EXPECT_EQ(alerts.showAlert(1, c.message, {"OK", "Cancel"}), 1);
        EXPECT_EQ(out.str(), c.line);
        EXPECT_EQ(alerts.failureSeen(), c.failure) << c.message;
    }
}

// A quiet alert is answered as any other, without a line; one that is also
// a failure still marks the run.
TEST(PrintedAlerts, QuietAlertsAreAnsweredWithoutALine) {
    std::ostringstream out;
    // The fourth list holds the quiet messages; "OK" is not among them and is printed, while the
    // quiet "Convert failed." prints nothing yet still marks a failure.
    PrintedAlerts alerts(out, nullptr, {"Convert failed."}, {"OK!", "Convert failed."});
    EXPECT_EQ(alerts.showAlert(1, "OK!", {"OK"}), 1);
    EXPECT_EQ(alerts.showAlert(1, "OK", {"OK"}), 1);
    EXPECT_FALSE(alerts.failureSeen());
    alerts.report("Convert failed.");
    EXPECT_EQ(out.str(), "pdfhost: alert: OK\n");
    EXPECT_TRUE(alerts.failureSeen());
}

// Labels and bars are ordered top to bottom, then left to right, each bar as [value/maximum], with
// two spaces between pieces and the title last: "Page3" at top 8 comes first although it lies 152
// pixels to the right.
TEST(ProgressLine, ShowsTheLabelsAndBarsInReadingOrderThenTheTitle) {
    QWidget progress;
    progress.setWindowTitle("Now Processing /docs/report.pdf");
    progress.resize(538, 106);
    const auto label = [&](const char* text, int top, int left = 0) {
        auto* added = new QLabel(text, &progress);
        added->setGeometry(left, top, 200, 15);
    };
    const auto bar = [&](int top, int value, int maximum) {
        auto* added = new QProgressBar(&progress);
        added->setGeometry(0, top, 538, 25);
        added->setRange(0, maximum);
        added->setValue(value);
    };
    bar(81, 1, 2);
    label("File Process:1/2", 66);
    bar(39, 0, 12);
    label("Page Process:", 24);
    label("Page3", 8, 152);
    // A shown window with only a label and no progress bar contributes nothing to the expected
    // text.
    QWidget other;
    other.setWindowTitle("no progress here");
    new QLabel("ignored", &other);

    // Before any window is shown, the text is empty.
    EXPECT_EQ(progressText(), "") << "nothing shown yet";
    progress.show();
    other.show();
    EXPECT_EQ(progressText(), "Page3  Page Process:  [0/12]  File Process:1/2  [1/2]  Now Processing /docs/report.pdf");
}

// A window (or a control in one) that counts how often it is painted.
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// While an UnpaintedWindows lives, the style's standard icons are null and the file dialog's
// buttons get none; afterwards the same style is in place and its icons return.
TEST(UnpaintedWindows, LeaveOutIconsWhileTheyLive) {
    const QString style = QApplication::style()->name();
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_FileDialogBack).isNull());
    {
        const UnpaintedWindows unpainted;
        EXPECT_TRUE(QApplication::style()->standardIcon(QStyle::SP_FileDialogBack).isNull());
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        for (auto* button : dialog.findChildren<QAbstractButton*>())
            EXPECT_TRUE(button->icon().isNull()) << button->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::style()->name(), style);
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_FileDialogBack).isNull());
}

TEST(UnpaintedWindows, KeepWindowsShownWhileTheyLiveFromPainting) {
    struct Case {
        const char* what;
        bool unpainted;
    };
    const Case cases[] = {{"an ordinary run paints", false}, {"an unattended run does not", true}};
    // The same window, shown and then repainted directly, after an update toggle, must paint in an
    // ordinary run and never while an UnpaintedWindows lives, yet stay visible.
    for (const Case& c : cases) {
        std::optional<UnpaintedWindows> unpainted;
        if (c.unpainted) unpainted.emplace();
        PaintCounter window;
        auto* control = new PaintCounter(&window);
        control->setGeometry(0, 0, 50, 20);
        window.resize(100, 50);
        window.show();
        QCoreApplication::processEvents();
        window.repaint();
        control->setUpdatesEnabled(false);
        control->setUpdatesEnabled(true);
        control->repaint();
        EXPECT_EQ(window.paints == 0, c.unpainted) << c.what;
        EXPECT_EQ(control->paints == 0, c.unpainted) << c.what;
        EXPECT_TRUE(window.isVisible()) << c.what;
    }
}

// A pseudo-terminal: `terminal` is written as a program writes to its
// terminal, and readAll() gives what the terminal received.
class PseudoTerminal {
public:
    // O_NOCTTY keeps the pseudo-terminal from becoming this process's controlling terminal; it
    // must be granted and unlocked before its terminal side can be opened. On any failure terminal
    // stays null and the tests skip.
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
        terminal = std::fopen(ptsname(master_), "w");
    }
    ~PseudoTerminal() {
        if (terminal) std::fclose(terminal);
        if (master_ >= 0) close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Closes the writing side; the terminal hands its output over in
    // pieces, and the reading ends when that side is closed.
    std::string readAll() {
        std::fclose(terminal);
        terminal = nullptr;
        std::string seen;
        char piece[256];
        // Ends at the first read that returns zero or less, which happens once the writing side is
        // closed and all output has been read.
        for (ssize_t got; (got = read(master_, piece, sizeof piece)) > 0;) seen.append(piece, static_cast<size_t>(got));
        return seen;
    }

    std::FILE* terminal = nullptr;

private:
    int master_ = -1;
};

// On a terminal each new text is written after a carriage return and followed by an erase to the
// line's end; showing the same text again writes nothing, and only the first end() writes the
// closing line feed.
TEST(ProgressLine, IsRewrittenInPlaceOnATerminalOnly) {
    PseudoTerminal pty;
    if (!pty.terminal) GTEST_SKIP() << "this machine offers no pseudo-terminal";
    {
        // Scoped so the StatusLine is destroyed before readAll closes the writing side.
        StatusLine line(pty.terminal);
        EXPECT_TRUE(line.active());
        line.show("Page1");
        line.show("Page1");
        line.show("Page2");
        line.end();
        line.end();
    }
    EXPECT_EQ(pty.readAll(), "\rPage1\x1b[K\rPage2\x1b[K\r\n") << "the terminal turns the final line feed into CR LF";

    // An ordinary file is not a terminal, so the line stays inactive and nothing at all is
    // written.
    std::FILE* file = std::tmpfile();
    StatusLine notATerminal(file);
    EXPECT_FALSE(notATerminal.active());
    notATerminal.show("Page1");
    notATerminal.end();
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
}

// A run shorter than the mirror's interval still shows its progress: the
// line is written at the first dispatch after the progress window is up.
TEST(ProgressLine, IsMirroredAtTheFirstDispatchAfterAWindowShows) {
    PseudoTerminal pty;
    if (!pty.terminal) GTEST_SKIP() << "this machine offers no pseudo-terminal";
    {
        StatusLine line(pty.terminal);
        // Created before the window is shown; processEvents below is the dispatch at which the
        // line is written.
        ProgressMirror mirror(line);
        QWidget progress;
        progress.setWindowTitle("Now Processing a.pdf");
        auto* bar = new QProgressBar(&progress);
        bar->setRange(0, 12);
        progress.show();
        bar->setValue(3);
        QCoreApplication::processEvents();
    }
    // The window has one bar at 3 of 12 and its title, so the line holds exactly those two pieces.
    EXPECT_EQ(pty.readAll(), "\r[3/12]  Now Processing a.pdf\x1b[K\r\n");
}

}  // namespace
}  // namespace pdfhost
