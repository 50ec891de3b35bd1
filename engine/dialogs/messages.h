#pragma once

#include <chrono>
#include <optional>

namespace gridwise {

// True when the process has a QApplication: only then does the engine
// show windows. A program that drives the engine without one still gets
// the whole document cycle, headless.
bool HaveGui();

// A modal box with one OK button, or a line on standard error without GUI.
void ShowMessage(const char* message);

// Lets Qt handle pending events so the engine's windows repaint during
// long work; does nothing without GUI.
void DispatchMessages();

// Dispatch for the record intake and the page analysis, which bring
// hundreds of thousands of records and hundreds of pages a document: a
// dispatch costs some twenty times the storing of a record, so it runs at
// most once per interval, often enough for the progress window to repaint
// smoothly during a long run; a short one dispatches once.
class PacedDispatch {
public:
    static constexpr std::chrono::milliseconds kInterval{5};
    explicit PacedDispatch(std::chrono::milliseconds interval = kInterval) : interval_(interval) {}
    void operator()();

private:
    std::chrono::milliseconds interval_;
    // Empty until the first dispatch, which always runs: the clock's epoch
    // is the machine's boot, so a default time point is not "long ago".
    std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace gridwise
