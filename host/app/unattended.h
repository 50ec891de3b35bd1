#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"

class QAbstractFileIconProvider;
class QWidget;

namespace pdfhost {

class PrintedAlerts;
class StatusLine;

// Answers the windows that come up during an unattended run, as a person
// would: the answers are used in order, each on the first shown window that
// has its control (only the modal window while one is up). Windows are
// noticed when they are shown and acted on afterwards, from the event loop,
// never inside the show event; after each answer the next one is looked for
// as soon as the windows have reacted to it, with no waiting in between. A
// message box that no answer is meant for is printed as an alert and closed
// with its default button. When a modal window waits longer than the
// timeout, or an answer cannot be carried out, the run fails: the reason is
// printed and every modal window is closed, so that the command ends.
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
    void closeAfterFailure();
    void watchModalWindow();
    void carryOut(const Answer& answer, QWidget* target);
    void answerFileDialog(const Answer& answer, QWidget* dialog);
    void fail(const std::string& reason);

    std::vector<Answer> answers_;
    size_t next_ = 0;
    std::chrono::milliseconds timeout_;
    std::ostream& errors_;
    PrintedAlerts* alerts_;
    // Fires when the modal window waited for has had its time.
    QTimer deadline_;
    QPointer<QWidget> waitingFor_;
    Clock::time_point waitingSince_;
    bool scheduled_ = false;
    bool failed_ = false;
};

// In an unattended run no one sees the windows, and drawing them (the
// progress window repaints for every page, a file dialog decodes a dozen
// icons) would only cost time: while it lives, every window is kept from
// painting from the moment it shows, the application's style gives no
// icons, and a file dialog lists its folder without file icons or types.
// The style in force before is restored afterwards.
class UnpaintedWindows : public QObject {
public:
    UnpaintedWindows();
    ~UnpaintedWindows() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString previousStyle_;
    std::unique_ptr<QAbstractFileIconProvider> fileIcons_;  // outlives the dialogs it serves
};

// The progress line: the labels and progress bars, in reading order, then
// the title of each shown window that has a progress bar. Empty when none.
std::string progressText();

// Mirrors progressText() on the status line while it lives: at the first
// dispatch after a window comes up (so that even a short run shows its
// progress), and then every 200 ms.
class ProgressMirror : public QObject {
public:
    explicit ProgressMirror(StatusLine& line);
    ~ProgressMirror() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    StatusLine& line_;
    QTimer timer_;
};

}  // namespace pdfhost
