#pragma once

#include <string>
#include <vector>

#include "host.h"

namespace pdfhost::testing {

// Keeps every alert's message and answers the first button.
class RecordingAlerts : public AlertPresenter {
public:
    int showAlert(int, const std::string& message, const std::vector<std::string>& buttons) override {
        messages.push_back(message);
        lastButtons = buttons;
        return 1;
    }
    std::vector<std::string> messages;
    std::vector<std::string> lastButtons;
};

}  // namespace pdfhost::testing
