#pragma once

#include <optional>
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

// The radio buttons of the options dialog that an output format checks.
enum class OutputFormat { kText, kCsv, kJson, kXlsx };

// A command-line switch that chooses the output format.
struct FormatSwitch {
    const char* longName;
    OutputFormat format;
    const char* radioButton;  // the button's object name
    const char* extension;    // of the output files, with its full stop
};

inline constexpr FormatSwitch kFormatSwitches[] = {
    {"--csv", OutputFormat::kCsv, "RadioButtonFormatCsv", ".csv"},
    {"--json", OutputFormat::kJson, "RadioButtonFormatJson", ".json"},
    {"--xlsx", OutputFormat::kXlsx, "RadioButtonFormatXlsx", ".xlsx"},
};

struct Options {
    Delimiter delimiter;
    bool quiet = false;
    // Each checks a box of the options dialog. Tables with open sides are
    // found unless --no-open-frames says otherwise.
    bool openFrames = true;
    bool showTables = false;
    bool whitespaceTables = false;
    bool tablesOnly = false;
    OutputFormat format = OutputFormat::kText;
    std::string outputFolder;         // -O, as given; empty: beside each PDF
    int jobs = 0;                     // host processes at once; 0: one per usable processor
    std::string ocr = "auto";          // how scanned pages are read: auto, off or force
    std::string ocrLanguages = "eng";  // Tesseract's language codes joined by '+'
    std::vector<std::string> inputs;  // files and folders, as given; "-" is standard input

    // Which pages, documents with a password, standard input and output.
    std::string pages;                    // -p, as given (a valid list); empty: every page
    std::optional<std::string> password;  // --password
    std::string passwordFile;             // --password-file: its first line is the password
    bool toStandardOutput = false;        // -O - or --stdout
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

// With --csv and no -d the delimiter is a comma. --csv, --json and --xlsx
// exclude one another.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The switch that chose the format; nullptr for the text file.
const FormatSwitch* formatSwitch(OutputFormat format);

std::string usageText();

}  // namespace gridwise::cli
