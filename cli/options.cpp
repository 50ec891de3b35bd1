#include "options.h"

#include <string_view>

namespace gridwise::cli {
namespace {

using Action = ParsedCommandLine::Action;

ParsedCommandLine usageError(std::string message) {
    ParsedCommandLine parsed;
    parsed.action = Action::kUsageError;
    parsed.error = std::move(message);
    return parsed;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A CSV reader splits fields at the delimiter and quotes: an empty one,
// or one that holds a quote or a line break, would give fields no reader
// can take apart.
bool csvCanUse(const Delimiter& delimiter) {
    if (delimiter.choice != DelimiterChoice::kOther) return true;
    return !delimiter.otherText.empty() && delimiter.otherText.find_first_of("\"\r\n") == std::string::npos;
}

const CheckBoxSwitch* checkBoxSwitch(const std::string& argument) {
    for (const CheckBoxSwitch& option : kCheckBoxSwitches)
        if (argument == option.longName || (option.shortName && argument == option.shortName)) return &option;
    return nullptr;
}

}  // namespace

Delimiter delimiterFromArgument(const std::string& argument) {
    if (argument == "tab") return {DelimiterChoice::kTab, {}};
    if (argument == "comma") return {DelimiterChoice::kComma, {}};
    if (argument == "semicolon") return {DelimiterChoice::kSemicolon, {}};
    if (argument == "blank") return {DelimiterChoice::kBlank, {}};
    return {DelimiterChoice::kOther, argument};
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    bool optionsEnded = false;
    bool delimiterGiven = false;
    bool outputFolderGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument == "-" || !startsWith(argument, "-")) {
            parsed.options.inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            parsed.action = Action::kHelp;
            return parsed;
        } else if (argument == "--version") {
            parsed.action = Action::kVersion;
            return parsed;
        } else if (argument == "-q" || argument == "--quiet") {
            parsed.options.quiet = true;
        } else if (const CheckBoxSwitch* option = checkBoxSwitch(argument)) {
            parsed.options.*(option->value) = true;
        } else if (argument == "-d" || argument == "--delimiter") {
            if (i + 1 == arguments.size()) return usageError("option " + argument + " needs a value");
            parsed.options.delimiter = delimiterFromArgument(arguments[++i]);
            delimiterGiven = true;
        } else if (startsWith(argument, "--delimiter=")) {
            parsed.options.delimiter = delimiterFromArgument(argument.substr(std::string_view("--delimiter=").size()));
            delimiterGiven = true;
        } else if (startsWith(argument, "-d")) {
            parsed.options.delimiter = delimiterFromArgument(argument.substr(2));
            delimiterGiven = true;
        } else if (argument == "-O" || argument == "--output-dir") {
            if (i + 1 == arguments.size()) return usageError("option " + argument + " needs a value");
            parsed.options.outputFolder = arguments[++i];
            outputFolderGiven = true;
        } else if (startsWith(argument, "--output-dir=")) {
            parsed.options.outputFolder = argument.substr(std::string_view("--output-dir=").size());
            outputFolderGiven = true;
        } else if (startsWith(argument, "-O")) {
            parsed.options.outputFolder = argument.substr(2);
            outputFolderGiven = true;
        } else {
            return usageError("unknown option " + argument);
        }
    }
    if (parsed.options.inputs.empty()) return usageError("no PDF files given");
    if (outputFolderGiven && parsed.options.outputFolder.empty()) return usageError("the output folder name is empty");
    if (parsed.options.csv && !delimiterGiven) parsed.options.delimiter = {DelimiterChoice::kComma, {}};
    if (parsed.options.csv && !csvCanUse(parsed.options.delimiter))
        return usageError("--csv needs a delimiter that is not empty and holds no double quote, CR or LF");
    return parsed;
}

std::string usageText() {
    return "Usage: gridwise [OPTIONS] FILE.pdf|FOLDER...\n"
           "Writes the text and the ruled tables of each PDF file into a text file\n"
           "beside it (or in the folder of -O), with the same name and the extension\n"
           ".txt (.csv with --csv). A folder stands for the PDF files in it, in name\n"
           "order.\n"
           "\n"
           "Options:\n"
           "  -d, --delimiter SIGN  what separates the cells of a table row:\n"
           "                        tab (the default), comma, semicolon, blank,\n"
           "                        or any other text, used as it is ('' for none)\n"
           "  -o, --open-frames     also find tables with open sides: rows ruled across,\n"
           "                        but no rule down the table's left or right edge\n"
           "  -w, --whitespace-tables\n"
           "                        also find tables laid out by white space alone\n"
           "      --tables-only     write the table rows alone, without the free text,\n"
           "                        with one empty line between two tables\n"
           "      --csv             write CSV: cells quoted where they need it, into\n"
           "                        FILE.csv, with a comma between cells unless -d\n"
           "                        names another delimiter\n"
           "  -O, --output-dir DIR  write the output files into the folder DIR, which\n"
           "                        must exist, instead of beside each PDF\n"
           "  -s, --show-tables     draw each page with the tables found, as pictures\n"
           "                        in a folder FILE-tables/ beside the text file\n"
           "  -q, --quiet           print nothing but failures (no progress line and\n"
           "                        no closing summary)\n"
           "  -h, --help            show this help and exit\n"
           "      --version         show the version and exit\n"
           "\n"
           "Exit status: 0 when every file was converted, 1 when a file or a page\n"
           "could not be converted, 2 on bad usage (then nothing is converted).\n";
}

}  // namespace gridwise::cli
