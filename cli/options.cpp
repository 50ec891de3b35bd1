/*
 * Turns gridwise's argument list into a ParsedCommandLine without touching the file system.
 * parseCommandLine makes one pass over the arguments. It matches plain flags, then the check-box
 * and format tables, then the value options through matchValueOption. It stops at the first error,
 * at --help or at --version. After the pass it runs the checks that need every argument seen:
 * inputs present, folder against standard output, the "-" default, streamsError, and the CSV
 * delimiter. The CSV comma default is set only after the pass, so a -d anywhere on the line wins.
 */
#include "options.h"

#include "page_ranges.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "scanned_page.h"

namespace gridwise::cli {
namespace {

using Action = ParsedCommandLine::Action;

// Every failure leaves through here, so a caller gets a fresh ParsedCommandLine with default
// options, and none of the options parsed so far.
ParsedCommandLine usageError(std::string message) {
    ParsedCommandLine parsed;
    parsed.action = Action::kUsageError;
    parsed.error = std::move(message);
    return parsed;
}

// substr clamps to the text's length, so a text shorter than the prefix just compares unequal. For
// example, "-" against "--" compares "-" with "--" and gives false.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A CSV reader splits fields at the delimiter and quotes: an empty one,
// or one that holds a quote or a line break, would give fields no reader
// can take apart.
bool csvCanUse(const Delimiter& delimiter) {
    // Only kOther carries typed text. The named choices always pass.
    if (delimiter.choice != DelimiterChoice::kOther) return true;
    return !delimiter.otherText.empty() && delimiter.otherText.find_first_of("\"\r\n") == std::string::npos;
}

const CheckBoxSwitch* checkBoxSwitch(const std::string& argument) {
    // An entry with a nullptr shortName is never compared by short name, so "--tables-only"
    // matches only its long spelling.
    for (const CheckBoxSwitch& option : kCheckBoxSwitches)
        if (argument == option.longName || (option.shortName && argument == option.shortName)) return &option;
    return nullptr;
}

const FormatSwitch* formatSwitch(const std::string& argument) {
    // Only long names are compared, so no short spelling chooses a format.
    for (const FormatSwitch& option : kFormatSwitches)
        if (argument == option.longName) return &option;
    return nullptr;
}

// A count of host processes: a whole number from 1 on; 0 when it is not one.
int jobCount(const std::string& text) {
    int count = 0;
    // from_chars rejects a leading '+', empty text and overflow. It accepts '-', but the count > 0
    // test then rejects the number. Traces: "4" gives 4; "4x" stops early and gives 0; "-3" gives
    // 0; "99999999999" is out of range and gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count > 0 ? count : 0;
}

// Whether arguments[i] is the option that takes a value, in any of its
// spellings: "-d VALUE", "--delimiter VALUE", "--delimiter=VALUE" or
// "-dVALUE". If it is, `value` is the value, or empty when the value is
// missing, and i has moved past what was taken.
bool matchValueOption(const std::vector<std::string>& arguments, size_t& i, std::string_view shortName,
                      std::string_view longName, std::optional<std::string>& value) {
    const std::string& argument = arguments[i];
    // An exact match takes the next argument whatever it looks like. "-d --csv" makes "--csv" the
    // delimiter text. The ++i moves past it, so the caller's loop does not read it again. As the
    // last argument, the option gets nullopt, which callers report as a missing value.
    if (argument == longName || (!shortName.empty() && argument == shortName)) {
        value = i + 1 < arguments.size() ? std::optional<std::string>(arguments[++i]) : std::nullopt;
        return true;
    }
    const std::string withEquals = std::string(longName) + "=";
    // "--delimiter=" yields a present but empty value, unlike "--delimiter" at the end, which
    // yields none.
    if (startsWith(argument, withEquals)) {
        value = argument.substr(withEquals.size());
        return true;
    }
    // Any argument that starts with the short name is taken as the option with the rest as its
    // value. For example, "-jobs" reads as -j with "obs" and then fails as a job count. Options
    // without a short name pass "" and skip this branch.
    if (!shortName.empty() && startsWith(argument, shortName)) {
        value = argument.substr(shortName.size());
        return true;
    }
    return false;
}

// "-p LIST": a list the engine can read, and not an empty one.
std::string pageListError(const std::string& list) {
    std::vector<PageSpan> spans;
    // The list is only checked here. parseCommandLine keeps the text as given, not the parsed
    // spans.
    const std::string reason = ReadPageRanges(list, spans);
    if (!reason.empty()) return "bad page range: " + reason;
    // A list that parses into no spans is refused, so an empty -p never means every page.
    return spans.empty() ? "the page list is empty" : std::string();
}

// The checks across options of standard input and output.
std::string streamsError(const Options& options) {
    // Counted after "--" too, since any "-" lands in inputs.
    if (std::count(options.inputs.begin(), options.inputs.end(), "-") > 1)
        return "standard input (-) can be read only once";
    // This also catches input "-" without -O, because parseCommandLine turns on standard output
    // for it before calling here.
    if (options.toStandardOutput && options.showTables)
        return "--show-tables writes pictures into a folder: it cannot go with output to standard output";
    // An empty --password still counts as given here, because the optional is set.
    if (options.password && !options.passwordFile.empty()) return "give --password or --password-file, not both";
    return {};
}

ParsedCommandLine missingValue(const std::string& option) { return usageError("option " + option + " needs a value"); }

ParsedCommandLine badJobCount(const std::string& text) {
    return usageError("the number of jobs must be a whole number from 1 on: " + text);
}

}  // namespace

// Only the exact lower-case names match. "Tab" becomes kOther with the text "Tab", and "" becomes
// kOther with empty text. Plain text output accepts that empty text, but csvCanUse refuses it.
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
    // Set only by -d, so the CSV comma default does not override an explicit delimiter.
    bool delimiterGiven = false;
    // Tells "-O ''" (given but empty, refused later) apart from no -O at all. "-O -" leaves it
    // false.
    bool outputFolderGiven = false;
    std::optional<std::string> value;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is standard input. Anything not starting with a dash is a file. After "--"
        // every argument is a file, even one that starts with a dash.
        if (optionsEnded || argument == "-" || !startsWith(argument, "-")) {
            parsed.options.inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            // Returns at once, so "--help --bogus" shows help, while "--bogus --help" fails on the
            // unknown option first.
            parsed.action = Action::kHelp;
            return parsed;
        } else if (argument == "--version") {
            parsed.action = Action::kVersion;
            return parsed;
        } else if (argument == "-q" || argument == "--quiet") {
            parsed.options.quiet = true;
        } else if (argument == "--no-open-frames") {
            parsed.options.openFrames = false;
        } else if (argument == "--stdout") {
            parsed.options.toStandardOutput = true;
        } else if (const CheckBoxSwitch* option = checkBoxSwitch(argument)) {
            // Sets the Options field through the table's member pointer. -o and --no-open-frames
            // write the same field, and the last one given wins.
            parsed.options.*(option->value) = true;
        } else if (const FormatSwitch* format = formatSwitch(argument)) {
            // Repeating one format is allowed. A second, different format is refused, so "--csv
            // --csv" passes while "--csv --json" fails.
            if (parsed.options.format != OutputFormat::kText && parsed.options.format != format->format)
                return usageError("choose one output format: --csv, --json or --xlsx");
            parsed.options.format = format->format;
        } else if (matchValueOption(arguments, i, "-d", "--delimiter", value)) {
            if (!value) return missingValue(argument);
            parsed.options.delimiter = delimiterFromArgument(*value);
            delimiterGiven = true;
        } else if (matchValueOption(arguments, i, "-O", "--output-dir", value)) {
            if (!value) return missingValue(argument);
            // "-O -" only turns on standard output. It never records a folder, so
            // outputFolderGiven stays false.
            parsed.options.toStandardOutput = parsed.options.toStandardOutput || *value == "-";
            if (*value != "-") {
                parsed.options.outputFolder = *value;
                outputFolderGiven = true;
            }
        } else if (matchValueOption(arguments, i, "-p", "--pages", value)) {
            if (!value) return missingValue(argument);
            if (const std::string error = pageListError(*value); !error.empty()) return usageError(error);
            parsed.options.pages = *value;
        } else if (matchValueOption(arguments, i, "", "--password-file", value)) {
            // An empty file name counts as missing, while --password accepts an empty value.
            if (!value || value->empty()) return missingValue(argument);
            parsed.options.passwordFile = *value;
        } else if (matchValueOption(arguments, i, "", "--password", value)) {
            if (!value) return missingValue(argument);
            parsed.options.password = *value;
        } else if (matchValueOption(arguments, i, "-j", "--jobs", value)) {
            if (!value) return missingValue(argument);
            // jobCount answers 0 for anything that is not a count from 1 on. The assignment stores
            // it, and the test rejects it in the same step.
            if ((parsed.options.jobs = jobCount(*value)) == 0) return badJobCount(*value);
        } else if (matchValueOption(arguments, i, "", "--ocr", value)) {
            if (!value) return missingValue(argument);
            // Only the mode name is checked here. The languages of --ocr-lang are checked nowhere
            // in this file.
            if (!pdfhost::scanModeNamed(*value)) return usageError("--ocr takes auto, off or force, not " + *value);
            parsed.options.ocr = *value;
        } else if (matchValueOption(arguments, i, "", "--ocr-lang", value)) {
            if (!value) return missingValue(argument);
            parsed.options.ocrLanguages = *value;
        } else {
            // Any remaining dash argument ends up here, including a value option's long name with
            // a typo.
            return usageError("unknown option " + argument);
        }
    }
    if (parsed.options.inputs.empty()) return usageError("no PDF files given");
    // The folder given is kept as typed. Whether it exists is left to chooseOutputPlace.
    if (outputFolderGiven && parsed.options.outputFolder.empty()) return usageError("the output folder name is empty");
    if (outputFolderGiven && parsed.options.toStandardOutput)
        return usageError("give an output folder or standard output (-O -), not both");
    // Standard input's output has no folder of its own to go to.
    const std::vector<std::string>& inputs = parsed.options.inputs;
    // With input "-" and no -O DIR, output goes to standard output. With -O DIR, standard input's
    // output goes into that folder instead.
    if (!outputFolderGiven && std::find(inputs.begin(), inputs.end(), "-") != inputs.end())
        parsed.options.toStandardOutput = true;
    // Runs after the "-" default above, so the stream checks see the final toStandardOutput.
    if (const std::string error = streamsError(parsed.options); !error.empty()) return usageError(error);
    const bool csv = parsed.options.format == OutputFormat::kCsv;
    // Only a format of CSV with no -d anywhere switches the tab default to a comma.
    if (csv && !delimiterGiven) parsed.options.delimiter = {DelimiterChoice::kComma, {}};
    if (csv && !csvCanUse(parsed.options.delimiter))
        return usageError("--csv needs a delimiter that is not empty and holds no double quote, CR or LF");
    return parsed;
}

const FormatSwitch* formatSwitch(OutputFormat format) {
    // kFormatSwitches has no kText entry, so the plain text format gets nullptr.
    for (const FormatSwitch& option : kFormatSwitches)
        if (option.format == format) return &option;
    return nullptr;
}

std::string usageText() {
    // The help text printed for --help. Its option list mirrors the branches of parseCommandLine.
    return "Usage: gridwise [OPTIONS] FILE.pdf|FOLDER...\n"
           "Writes the text and the ruled tables of each PDF file into a text file\n"
           "beside it (or in the folder of -O), with the same name and the extension\n"
           ".txt (.csv, .json or .xlsx with --csv, --json or --xlsx). A folder stands\n"
           "for the PDF files in it, in name order.\n"
           "\n"
           "Options:\n"
           "  -d, --delimiter SIGN  what separates the cells of a table row:\n"
           "                        tab (the default), comma, semicolon, blank,\n"
           "                        or any other text, used as it is ('' for none)\n"
           "  -o, --open-frames     find tables with open sides: rows ruled across, but\n"
           "                        no rule down the table's left or right edge (the\n"
           "                        default)\n"
           "  -w, --whitespace-tables\n"
           "                        also find tables whose columns are set apart by\n"
           "                        white space, with at most a few horizontal rules\n"
           "      --tables-only     write the table rows alone, without the free text,\n"
           "                        with one empty line between two tables\n"
           "      --csv             write CSV: cells quoted where they need it, into\n"
           "                        FILE.csv, with a comma between cells unless -d\n"
           "                        names another delimiter\n"
           "      --json            write FILE.json: per page its size, its tables\n"
           "                        (rows, cells with their boxes) and its free text,\n"
           "                        as one line of JSON; always tables and text\n"
           "      --xlsx            write FILE.xlsx: one worksheet per table, spans\n"
           "                        merged, numbers as numbers; tables only\n"
           "  -O, --output-dir DIR  write the output files into the folder DIR, which\n"
           "                        must exist, instead of beside each PDF\n"
           "      --no-open-frames  find no tables with open sides (-o is the default)\n"
           "  -p, --pages RANGES    convert only these pages, counted from 1: 1,3-5,8-\n"
           "                        (8- runs to the end); a file without a page named\n"
           "                        fails\n"
           "      --password PW     open PDF files that have a user password with PW\n"
           "      --password-file FILE\n"
           "                        the same with the first line of FILE, which keeps\n"
           "                        the password out of the process list\n"
           "  -O -, --stdout        write each file's output to standard output, whole\n"
           "                        and in the order given; messages stay on standard\n"
           "                        error. The input - reads one PDF from standard\n"
           "                        input (its output goes to standard output unless\n"
           "                        -O DIR names a folder, as stdin.txt)\n"
           "  -s, --show-tables     draw each page with the tables found, as pictures\n"
           "                        in a folder FILE-tables/ beside the text file\n"
           "  -j, --jobs N          convert N files at once (default: one per\n"
           "                        processor); -j 1 converts one after another\n"
           "      --ocr MODE        how pages that are scanned images are read: auto\n"
           "                        (the default) reads their text and ruling lines\n"
           "                        from the pixels, off names them and reads none,\n"
           "                        force also reads the large images of pages that\n"
           "                        have text\n"
           "      --ocr-lang LANGS  the languages of scanned pages, Tesseract's codes\n"
           "                        joined by +, e.g. eng+deu (default eng)\n"
           "  -q, --quiet           print nothing but failures (no progress line and\n"
           "                        no closing summary)\n"
           "  -h, --help            show this help and exit\n"
           "      --version         show the version and exit\n"
           "\n"
           "Exit status: 0 when every file was converted, 1 when a file or a page\n"
           "could not be converted, 2 on bad usage (then nothing is converted).\n";
}

}  // namespace gridwise::cli
