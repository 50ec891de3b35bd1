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
        } else if (startsWith(argument, "--delimiter=")) {
            parsed.options.delimiter = delimiterFromArgument(argument.substr(std::string_view("--delimiter=").size()));
        } else if (startsWith(argument, "-d")) {
            parsed.options.delimiter = delimiterFromArgument(argument.substr(2));
        } else {
            return usageError("unknown option " + argument);
        }
    }
    if (parsed.options.inputs.empty()) return usageError("no PDF files given");
    return parsed;
}

std::string usageText() {
    return "Usage: gridwise [OPTIONS] FILE.pdf|FOLDER...\n"
           "Writes the text and the ruled tables of each PDF file into a text file\n"
           "beside it, with the same name and the extension .txt. A folder stands\n"
           "for the PDF files in it, in name order.\n"
           "\n"
           "Options:\n"
           "  -d, --delimiter SIGN  what separates the cells of a table row:\n"
           "                        tab (the default), comma, semicolon, blank,\n"
           "                        or any other text, used as it is ('' for none)\n"
           "  -o, --open-frames     also find tables whose rules stop short of a left or\n"
           "                        right side line (a table with open sides)\n"
           "  -w, --whitespace-tables\n"
           "                        also find tables whose columns are set apart by\n"
           "                        white space, with at most a few horizontal rules\n"
           "      --tables-only     write the table rows alone, without the free text\n"
           "      --csv             write the cells as quoted CSV fields\n"
           "  -s, --show-tables     draw each page with the tables found, as pictures\n"
           "                        in a folder FILE-tables/ beside the text file\n"
           "  -q, --quiet           print nothing but failures\n"
           "  -h, --help            show this help and exit\n"
           "      --version         show the version and exit\n"
           "\n"
           "Exit status: 0 when every file was converted, 1 when a file or a page\n"
           "could not be converted, 2 on bad usage (then nothing is converted).\n";
}

}  // namespace gridwise::cli
