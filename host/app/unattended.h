#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"

class QWidget;

namespace pdfhost {

class PrintedAlerts;
class StatusLine;

// Answers the windows that come up during an unattended run, as a person
// would: the answers are used in order, each on the first shown window that
// has its control (only the modal window while one is up). Windows are
// noticed when they are shown and acted on afterwards, from the event loop,
// never inside the show event. A message box that no answer is meant for is
// printed as an alert and closed with its default button. When a modal
// window waits longer than the timeout, or an answer cannot be carried out,
// the run fails: the reason is printed and every modal window is closed, so
// that the command ends.
class WindowAnswerer : public QObject {
public:
    WindowAnswerer(std::vector<Answer> answers, std::chrono::milliseconds timeout, std::ostream& errors,
                   PrintedAlerts* alerts);
    ~WindowAnswerer() override;

    // Called when the command has ended: answers left unused fail the run.
    void finish();
    bool failed() const { return failed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Clock = std::chrono::steady_clock;

    void schedule();
    void advance();
    void watchModalWindow();
    void carryOut(const Answer& answer, QWidget* target);
    void answerFileDialog(const Answer& answer, QWidget* dialog);
    void fail(const std::string& reason);

    std::vector<Answer> answers_;
    size_t next_ = 0;
    std::chrono::milliseconds timeout_;
    std::ostream& errors_;
    PrintedAlerts* alerts_;
    QTimer poll_;
    Clock::time_point waitingSince_;
    Clock::time_point quietUntil_;
    bool scheduled_ = false;
    bool failed_ = false;
};

// The progress line: the labels and progress bars, in reading order, then
// the title of each shown window that has a progress bar. Empty when none.
std::string progressText();

// Mirrors progressText() on the status line while it lives.
class ProgressMirror : public QObject {
public:
    explicit ProgressMirror(StatusLine& line);
    ~ProgressMirror() override;

private:
    StatusLine& line_;
    QTimer timer_;
};

}  // namespace pdfhost
