#include "options.h"

#include <charconv>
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

// A count of host processes: a whole number from 1 on; 0 when it is not one.
int jobCount(const std::string& text) {
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count > 0 ? count : 0;
}

ParsedCommandLine badJobCount(const std::string& text) {
    return usageError("the number of jobs must be a whole number from 1 on: " + text);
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
        } else if (argument == "-d" || argument == "--delimiter") {
            if (i + 1 == arguments.size()) return usageError("option " + argument + " needs a value");
            parsed.options.delimiter = delimiterFromArgument(arguments[++i]);
        } else if (startsWith(argument, "--delimiter=")) {
            parsed.options.delimiter = delimiterFromArgument(argument.substr(std::string_view("--delimiter=").size()));
        } else if (startsWith(argument, "-d")) {
            parsed.options.delimiter = delimiterFromArgument(argument.substr(2));
        } else if (argument == "-j" || argument == "--jobs") {
            if (i + 1 == arguments.size()) return usageError("option " + argument + " needs a value");
            if ((parsed.options.jobs = jobCount(arguments[++i])) == 0) return badJobCount(arguments[i]);
        } else if (startsWith(argument, "--jobs=") || startsWith(argument, "-j")) {
            const std::string count = argument.substr(argument[1] == 'j' ? 2 : std::string_view("--jobs=").size());
            if ((parsed.options.jobs = jobCount(count)) == 0) return badJobCount(count);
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
           "  -j, --jobs N          convert N files at once (default: one per\n"
           "                        processor); -j 1 converts one after another\n"
           "  -q, --quiet           print nothing but failures\n"
           "  -h, --help            show this help and exit\n"
           "      --version         show the version and exit\n"
           "\n"
           "Exit status: 0 when every file was converted, 1 when a file or a page\n"
           "could not be converted, 2 on bad usage (then nothing is converted).\n";
}

}  // namespace gridwise::cli
