#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host.h"

class QWidget;

namespace pdfhost {

class StatusLine;

// The message on one line: every run of line breaks becomes one blank.
std::string oneLine(const std::string& message);

// Alerts of an unattended run: one line each, "pdfhost: alert: MESSAGE", as
// if the person pressed the first button. Alerts whose message is one of
// `failureAlerts` mark the run as failed; those whose message is one of
// `quietAlerts` are answered the same way without a line.
class PrintedAlerts : public AlertPresenter {
public:
    PrintedAlerts(std::ostream& out, StatusLine* statusLine, std::vector<std::string> failureAlerts,
                  std::vector<std::string> quietAlerts = {})
        : out_(out), statusLine_(statusLine), failureAlerts_(std::move(failureAlerts)),
          quietAlerts_(std::move(quietAlerts)) {}

    int showAlert(int icon, const std::string& message, const std::vector<std::string>& buttons) override;
    // Prints a message from another window (a message box) as an alert.
    void report(const std::string& message);
    bool failureSeen() const { return failureSeen_; }

private:
    std::ostream& out_;
    StatusLine* statusLine_;
    std::vector<std::string> failureAlerts_;
    std::vector<std::string> quietAlerts_;
    bool failureSeen_ = false;
};

// Alerts of the window: modal message boxes with the alert's buttons.
class MessageBoxAlerts : public AlertPresenter {
public:
    explicit MessageBoxAlerts(QWidget* parent) : parent_(parent) {}
    int showAlert(int icon, const std::string& message, const std::vector<std::string>& buttons) override;

private:
    QWidget* parent_;
};

}  // namespace pdfhost
