#pragma once

#include <string>
#include <vector>

// The command line of gridwise, parsed but not yet checked against the file
// system.
namespace gridwise::cli {

// The radio buttons of the options dialog that a delimiter choice checks.
enum class DelimiterChoice { kTab, kComma, kSemicolon, kBlank, kOther };

struct Delimiter {
    DelimiterChoice choice = DelimiterChoice::kTab;
    std::string otherText;  // typed into the "Other" edit; only for kOther
};

struct Options {
    Delimiter delimiter;
    bool quiet = false;
    int jobs = 0;  // host processes at once; 0: one per usable processor
    std::vector<std::string> inputs;  // files and folders, as given
};

// What the command line asks for. kUsageError carries its message.
struct ParsedCommandLine {
    enum class Action { kConvert, kHelp, kVersion, kUsageError } action = Action::kConvert;
    Options options;
    std::string error;
};

// "tab", "comma", "semicolon" and "blank" name their buttons; any other text,
// the empty text included, is typed into "Other".
Delimiter delimiterFromArgument(const std::string& argument);

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace gridwise::cli
