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
    // Each checks a box of the options dialog.
    bool openFrames = false;
    bool showTables = false;
    bool whitespaceTables = false;
    bool tablesOnly = false;
    bool csv = false;
    std::string outputFolder;         // -O, as given; empty: beside each PDF
    int jobs = 0;                     // host processes at once; 0: one per usable processor
    std::string ocr = "auto";         // how scanned pages are read: auto, off or force
    std::string ocrLanguages = "eng"; // Tesseract's language codes joined by '+'
    std::vector<std::string> inputs;  // files and folders, as given
};

// A command-line switch that checks one box of the options dialog.
struct CheckBoxSwitch {
    const char* shortName;  // nullptr when there is none
    const char* longName;
    bool Options::*value;
    const char* checkBox;  // the box's object name
};

inline constexpr CheckBoxSwitch kCheckBoxSwitches[] = {
    {"-o", "--open-frames", &Options::openFrames, "CheckBoxOpenFrames"},
    {"-w", "--whitespace-tables", &Options::whitespaceTables, "CheckBoxWhitespaceTables"},
    {nullptr, "--tables-only", &Options::tablesOnly, "CheckBoxTablesOnly"},
    {nullptr, "--csv", &Options::csv, "CheckBoxCsv"},
    {"-s", "--show-tables", &Options::showTables, "CheckBoxDrawTables"},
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

// With --csv and no -d the delimiter is a comma.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();

}  // namespace gridwise::cli
