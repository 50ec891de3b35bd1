/*
 * Presents host alerts either as printed lines for unattended runs or as Qt message boxes.
 * PrintedAlerts answers every alert with 1 and routes it through report. report records failure
 * messages, drops quiet ones, and ends any status line before printing. MessageBoxAlerts answers
 * with the 1-based position of the button clicked.
 */
#include "alerts.h"

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "ASTypes.h"
#include "status_line.h"

namespace pdfhost {

// Line breaks are only marked, and a blank is added before the next other character, so breaks at
// the start or end vanish: "a\r\n\nb\n" gives "a b".
std::string oneLine(const std::string& message) {
    std::string line;
    bool inBreak = false;
    for (char c : message) {
        if (c == '\n' || c == '\r') {
            inBreak = true;
            continue;
        }
        if (inBreak && !line.empty()) line += ' ';
        inBreak = false;
        line += c;
    }
    return line;
}

int PrintedAlerts::showAlert(int, const std::string& message, const std::vector<std::string>&) {
    report(message);
    return 1;
}

namespace {

bool listed(const std::vector<std::string>& messages, const std::string& message) {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

}  // namespace

void PrintedAlerts::report(const std::string& message) {
    // A failure message still counts when it is also in the quiet list.
    if (listed(failureAlerts_, message)) failureSeen_ = true;
    if (listed(quietAlerts_, message)) return;
    if (statusLine_) statusLine_->end();
    out_ << "pdfhost: alert: " << oneLine(message) << std::endl;
}

int MessageBoxAlerts::showAlert(int icon, const std::string& message, const std::vector<std::string>& buttons) {
    QMessageBox box(parent_);
    box.setWindowTitle(QStringLiteral("pdfhost"));
    box.setText(QString::fromStdString(message));
    switch (icon) {
    case ALERT_STOP: box.setIcon(QMessageBox::Critical); break;
    case ALERT_CAUTION: box.setIcon(QMessageBox::Warning); break;
    case ALERT_QUESTION: box.setIcon(QMessageBox::Question); break;
    default: box.setIcon(QMessageBox::Information); break;
    }
    std::vector<QPushButton*> added;
    for (const std::string& caption : buttons)
        added.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole));
    box.setDefaultButton(added.front());
    box.exec();
    const auto chosen = std::find(added.begin(), added.end(), box.clickedButton());
    // A clicked button that is not one of the added buttons gives 1, the same answer as the first
    // button.
    return chosen == added.end() ? 1 : static_cast<int>(chosen - added.begin()) + 1;
}

}  // namespace pdfhost
