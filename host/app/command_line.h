#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/page_content.h"

namespace pdfhost {

// One step of the answers to the windows of an unattended run.
struct Answer {
    enum class Kind { kCheck, kType, kPress, kFiles };
    Kind kind;
    std::string object;              // the control's objectName (check, type, press)
    std::string text;                // what to type
    std::vector<std::string> files;  // absolute paths, in order (files)
};

// How the answer reads on the command line, for messages.
std::string describe(const Answer& answer);

struct Options {
    enum class Mode { kWindow, kUnattended, kListMenus, kHelp };
    Mode mode = Mode::kWindow;
    std::string command;  // the menu item to run unattended, by name
    std::vector<Answer> answers;
    std::vector<std::string> failureAlerts;
    std::vector<std::string> quietAlerts;
    std::chrono::milliseconds timeout{30000};
    std::string plugInFolder;            // empty: plug_ins beside the program
    std::string password;                // opens every document that has a user password
    std::vector<std::string> documents;  // opened in the window
    ScanReading scans;                   // how pages without a text layer are read
    std::string pageNotes;               // unattended: the file that gets each document's page tally
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `args` without the program name. Relative paths of answers are made
// absolute against the current folder. Raises UsageError.
Options parseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;

// Exit statuses.
enum ExitStatus : int {
    kExitOk = 0,
    kExitUsage = 2,
    kExitNoSuchItem = 3,
    kExitUnanswered = 4,
    kExitCommandFailed = 5,
};

}  // namespace pdfhost
