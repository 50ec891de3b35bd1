/*
 * Checks parseCommandLine and batchConvertArguments. parseCommandLine turns the launcher's
 * arguments into a ParsedCommandLine holding an action, an error message and Options.
 * batchConvertArguments turns those Options and a list of files into pdfhost's argument list of
 * --check, --type, --press, --ocr and --quiet-alert items. Most tests parse one argument list,
 * require the convert action, then look for a run of items in the host's list with std::search, so
 * only presence and relative order are fixed. The tables kCheckBoxSwitches and kFormatSwitches
 * drive loops, so an entry added to a table is tested without a new case.
 */
#include "options.h"

#include <algorithm>

#include "batch_command.h"

#include <gtest/gtest.h>

namespace gridwise::cli {
namespace {

using Action = ParsedCommandLine::Action;

// One parse case: the arguments, the delimiter button they should choose, and the text of the
// Other field, which is empty for every named button.
struct DelimiterCase {
    std::vector<std::string> arguments;
    DelimiterChoice choice;
    std::string otherText;
};

TEST(CommandLine, DelimiterSpellingsChooseTheButtonOrTheOtherText) {
    // Only the exact lowercase names tab, comma, semicolon and blank pick a button. Anything else,
    // including Tab, a lone dash, spaces or the empty value, is kept as Other text, and of two -d
    // options the last wins. The value may be the next argument, follow =, or be joined to -d.
    const DelimiterCase cases[] = {
        {{"a.pdf"}, DelimiterChoice::kTab, ""},
        {{"-d", "tab", "a.pdf"}, DelimiterChoice::kTab, ""},
        {{"--delimiter", "comma", "a.pdf"}, DelimiterChoice::kComma, ""},
        {{"--delimiter=semicolon", "a.pdf"}, DelimiterChoice::kSemicolon, ""},
        {{"-dblank", "a.pdf"}, DelimiterChoice::kBlank, ""},
        {{"-d", "||", "a.pdf"}, DelimiterChoice::kOther, "||"},
        {{"--delimiter", "", "a.pdf"}, DelimiterChoice::kOther, ""},
        {{"--delimiter=", "a.pdf"}, DelimiterChoice::kOther, ""},
        {{"-d", "-", "a.pdf"}, DelimiterChoice::kOther, "-"},
        {{"-d", "Tab", "a.pdf"}, DelimiterChoice::kOther, "Tab"},
        {{"-d", " ; ", "a.pdf"}, DelimiterChoice::kOther, " ; "},
        {{"-d", "comma", "-d", "tab", "a.pdf"}, DelimiterChoice::kTab, ""},
    };
    for (const DelimiterCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        ASSERT_EQ(parsed.action, Action::kConvert) << parsed.error;
        EXPECT_EQ(parsed.options.delimiter.choice, c.choice);
        EXPECT_EQ(parsed.options.delimiter.otherText, c.otherText);
        EXPECT_EQ(parsed.options.inputs, std::vector<std::string>{"a.pdf"});
    }
}

TEST(CommandLine, InputsQuietAndTheEndOfOptions) {
    // Options may sit between inputs, as -q does here; after -- every argument, even one that
    // looks like an option or the lone dash, is an input.
    const ParsedCommandLine parsed = parseCommandLine({"one.pdf", "-q", "dir", "--", "-odd.pdf", "--quiet", "-"});
    ASSERT_EQ(parsed.action, Action::kConvert) << parsed.error;
    EXPECT_TRUE(parsed.options.quiet);
    EXPECT_EQ(parsed.options.inputs, (std::vector<std::string>{"one.pdf", "dir", "-odd.pdf", "--quiet", "-"}));
    EXPECT_FALSE(parseCommandLine({"a.pdf"}).options.quiet);
    EXPECT_TRUE(parseCommandLine({"--quiet", "a.pdf"}).options.quiet);
}

// Each switch, long or short, sets its own option alone; the checked boxes
// go to pdfhost in the switches' order, after the delimiter.
TEST(CommandLine, SwitchesCheckTheirBoxes) {
    // Each entry's long spelling, and its short one when set, must set only its own flag: every
    // other flag must keep its Options{} default, while this switch's flag must be true.
    for (const CheckBoxSwitch& option : kCheckBoxSwitches) {
        std::vector<const char*> spellings{option.longName};
        if (option.shortName) spellings.push_back(option.shortName);
        for (const char* spelling : spellings) {
            SCOPED_TRACE(spelling);
            const ParsedCommandLine parsed = parseCommandLine({spelling, "a.pdf"});
            ASSERT_EQ(parsed.action, Action::kConvert) << parsed.error;
            for (const CheckBoxSwitch& other : kCheckBoxSwitches)
                EXPECT_EQ(parsed.options.*(other.value), &other == &option || Options{}.*(other.value))
                    << other.longName;
            const std::vector<std::string> arguments = batchConvertArguments(parsed.options, {"a.pdf"});
            // With no -d the delimiter is tab, so RadioButtonTab marks where the delimiter was
            // set, and the box must come after it.
            const std::vector<std::string> radio{"--check", "RadioButtonTab"};
            const std::vector<std::string> box{"--check", option.checkBox};
            const auto radioAt = std::search(arguments.begin(), arguments.end(), radio.begin(), radio.end());
            const auto boxAt = std::search(arguments.begin(), arguments.end(), box.begin(), box.end());
            EXPECT_NE(boxAt, arguments.end());
            EXPECT_LT(radioAt, boxAt) << "the box is checked after the delimiter";
        }
    }
    // Without switches: the delimiter and the open sides, looked for by default.
    const std::vector<std::string> none = batchConvertArguments(parseCommandLine({"a.pdf"}).options, {"a.pdf"});
    // Exactly two --check items come from the defaults, the tab button and CheckBoxOpenFrames.
    EXPECT_EQ(std::count(none.begin(), none.end(), "--check"), 2);
    EXPECT_NE(std::find(none.begin(), none.end(), "CheckBoxOpenFrames"), none.end());
}

TEST(CommandLine, OpenSidesAreLookedForUnlessNoOpenFramesSaysOtherwise) {
    // openFrames starts true; -o leaves it so, and the last of --open-frames and --no-open-frames
    // wins. The host's list holds CheckBoxOpenFrames just when the flag is true.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"a.pdf"}, true},
        {{"-o", "a.pdf"}, true},
        {{"--no-open-frames", "a.pdf"}, false},
        {{"-o", "--no-open-frames", "a.pdf"}, false},
        {{"--no-open-frames", "--open-frames", "a.pdf"}, true},
    };
    for (const auto& [arguments, openFrames] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        ASSERT_EQ(parsed.action, Action::kConvert) << parsed.error;
        EXPECT_EQ(parsed.options.openFrames, openFrames);
        const std::vector<std::string> host = batchConvertArguments(parsed.options, {"/a.pdf"});
        EXPECT_EQ(std::find(host.begin(), host.end(), "CheckBoxOpenFrames") != host.end(), openFrames);
    }
}

// The page list, the password and standard input and output, with their
// mistakes, which convert nothing.
TEST(CommandLine, PagesPasswordsAndStandardStreams) {
    // Fields after error default to an empty page list and file output, so error cases give only
    // the message.
    struct Case {
        std::vector<std::string> arguments;
        std::string error;  // empty: parsed
        std::string pages = {};
        bool toStandardOutput = false;
    };
    // Page lists take single pages, closed ranges and ranges open at the end; a reversed range,
    // page 0, an empty item or a missing value is an error. A lone - input implies standard output
    // unless an output folder is given, and it may appear only once.
    const Case cases[] = {
        {{"-p", "1,3-5,8-", "a.pdf"}, "", "1,3-5,8-"},
        {{"--pages=2", "a.pdf"}, "", "2"},
        {{"-p7-", "a.pdf"}, "", "7-"},
        {{"-p", "3-1", "a.pdf"}, "bad page range: 3-1 ends before it starts"},
        {{"-p", "0", "a.pdf"}, "bad page range: pages are counted from 1, not 0"},
        {{"--pages", "x", "a.pdf"}, "bad page range: x is not a page or a range of pages"},
        {{"--pages", "1,,2", "a.pdf"}, "bad page range: an empty item in the page list"},
        {{"--pages=", "a.pdf"}, "the page list is empty"},
        {{"a.pdf", "-p"}, "option -p needs a value"},
        {{"-O", "-", "a.pdf"}, "", "", true},
        {{"--stdout", "a.pdf"}, "", "", true},
        {{"-"}, "", "", true},
        {{"-O", "out", "-"}, ""},
        {{"-", "-"}, "standard input (-) can be read only once"},
        {{"-O", "-", "-O", "out", "a.pdf"}, "give an output folder or standard output (-O -), not both"},
        {{"--stdout", "-s", "a.pdf"},
         "--show-tables writes pictures into a folder: it cannot go with output to standard output"},
        {{"--password", "pw", "--password-file", "f", "a.pdf"}, "give --password or --password-file, not both"},
        {{"a.pdf", "--password"}, "option --password needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.error, c.error);
        // An error must come with the usage-error action; the options of such a parse are not
        // checked.
        if (!c.error.empty()) {
            EXPECT_EQ(parsed.action, Action::kUsageError);
            continue;
        }
        EXPECT_EQ(parsed.options.pages, c.pages);
        EXPECT_EQ(parsed.options.toStandardOutput, c.toStandardOutput);
    }
    const ParsedCommandLine secret = parseCommandLine({"--password=a b", "--pages", "2-3", "a.pdf"});
    EXPECT_EQ(secret.options.password, std::optional<std::string>("a b"));
    // The third argument is the path of the file holding the password. The host gets that path
    // after --password-file and never the password itself, while the pages go through --type as
    // EditPages=2-3.
    const std::vector<std::string> host = batchConvertArguments(secret.options, {"/a.pdf"}, "/private/password");
    for (const std::vector<std::string>& part : std::vector<std::vector<std::string>>{
             {"--type", "EditPages=2-3"}, {"--password-file", "/private/password"}})
        EXPECT_NE(std::search(host.begin(), host.end(), part.begin(), part.end()), host.end());
    EXPECT_EQ(std::find(host.begin(), host.end(), "a b"), host.end()) << "the password is on pdfhost's command line";
}

// Each format switch checks its radio button after the boxes; the text
// file, chosen when none is given, checks none.
TEST(CommandLine, FormatSwitchesCheckTheirButtons) {
    for (const FormatSwitch& option : kFormatSwitches) {
        SCOPED_TRACE(option.longName);
        // The format switch is given twice, which is not the choose-one-format error. With -w
        // present, the list must hold CheckBoxWhitespaceTables immediately followed by the
        // format's radio button.
        const ParsedCommandLine parsed = parseCommandLine({"-w", option.longName, "a.pdf", option.longName});
        ASSERT_EQ(parsed.action, Action::kConvert) << parsed.error;
        EXPECT_EQ(parsed.options.format, option.format);
        const std::vector<std::string> arguments = batchConvertArguments(parsed.options, {"a.pdf"});
        const std::vector<std::string> checks{"--check", "CheckBoxWhitespaceTables", "--check", option.radioButton};
        EXPECT_NE(std::search(arguments.begin(), arguments.end(), checks.begin(), checks.end()), arguments.end());
    }
    // With no format switch the format is text.
    EXPECT_EQ(parseCommandLine({"a.pdf"}).options.format, OutputFormat::kText);
}

TEST(CommandLine, CsvTakesACommaUnlessADelimiterIsGiven) {
    // --csv changes the default delimiter to comma, but a -d given before or after it is kept.
    const DelimiterCase cases[] = {
        {{"--csv", "a.pdf"}, DelimiterChoice::kComma, ""},
        {{"-d", "tab", "--csv", "a.pdf"}, DelimiterChoice::kTab, ""},
        {{"--csv", "-d", "semicolon", "a.pdf"}, DelimiterChoice::kSemicolon, ""},
        {{"--csv", "-d", "||", "a.pdf"}, DelimiterChoice::kOther, "||"},
    };
    for (const DelimiterCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        ASSERT_EQ(parsed.action, Action::kConvert) << parsed.error;
        EXPECT_EQ(parsed.options.format, OutputFormat::kCsv);
        EXPECT_EQ(parsed.options.delimiter.choice, c.choice);
        EXPECT_EQ(parsed.options.delimiter.otherText, c.otherText);
    }
}

TEST(CommandLine, OutputFolderSpellingsAndItsAnswer) {
    // All four spellings of the output folder keep the blank in out dir and leave a.pdf as the
    // only input.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"-O", "out dir", "a.pdf"}, {"--output-dir", "out dir", "a.pdf"}, {"--output-dir=out dir", "a.pdf"},
             {"-Oout dir", "a.pdf"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        ASSERT_EQ(parsed.action, Action::kConvert) << parsed.error;
        EXPECT_EQ(parsed.options.outputFolder, "out dir");
        EXPECT_EQ(parsed.options.inputs, std::vector<std::string>{"a.pdf"});
    }
    Options options;
    options.outputFolder = "/abs/out=dir";
    const std::vector<std::string> arguments = batchConvertArguments(options, {"/a.pdf"});
    // A folder set in Options reaches the host as a single --type item for EditOutputFolder
    // followed by --press BitBtn1. The = inside the folder name stays part of the value, and with
    // no folder no --type is passed at all.
    const std::vector<std::string> typed{"--type", "EditOutputFolder=/abs/out=dir", "--press", "BitBtn1"};
    EXPECT_NE(std::search(arguments.begin(), arguments.end(), typed.begin(), typed.end()), arguments.end());
    EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "--type"), 1);
    const std::vector<std::string> none = batchConvertArguments(Options{}, {"/a.pdf"});
    EXPECT_EQ(std::count(none.begin(), none.end(), "--type"), 0);
}

// The host's closing note never reaches the terminal: the launcher prints
// its own summary.
TEST(CommandLine, TheHostAnswersTheClosingNoteQuietly) {
    const std::vector<std::string> arguments = batchConvertArguments(Options{}, {"/a.pdf"});
    const std::vector<std::string> quiet{"--quiet-alert", "OK!"};
    EXPECT_NE(std::search(arguments.begin(), arguments.end(), quiet.begin(), quiet.end()), arguments.end());
}

TEST(CommandLine, JobCountSpellingsAndMistakes) {
    // Jobs stay 0 when no count is given. A count may be the next argument after -j or --jobs,
    // follow =, or be joined to -j.
    const std::pair<std::vector<std::string>, int> counts[] = {
        {{"a.pdf"}, 0}, {{"-j", "3", "a.pdf"}, 3}, {{"-j2", "a.pdf"}, 2},
        {{"--jobs", "1", "a.pdf"}, 1}, {{"a.pdf", "--jobs=16"}, 16},
    };
    for (const auto& [arguments, jobs] : counts) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        ASSERT_EQ(parsed.action, Action::kConvert) << parsed.error;
        EXPECT_EQ(parsed.options.jobs, jobs);
    }
    // A value that is not a whole number from 1 on is quoted back in the error. --jobs followed by
    // a.pdf takes a.pdf as its value, so the error names it.
    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"a.pdf", "-j"}, "option -j needs a value"},
        {{"a.pdf", "--jobs"}, "option --jobs needs a value"},
        {{"-j", "0", "a.pdf"}, "the number of jobs must be a whole number from 1 on: 0"},
        {{"-j-2", "a.pdf"}, "the number of jobs must be a whole number from 1 on: -2"},
        {{"--jobs=2x", "a.pdf"}, "the number of jobs must be a whole number from 1 on: 2x"},
        {{"--jobs", "a.pdf"}, "the number of jobs must be a whole number from 1 on: a.pdf"},
    };
    for (const auto& [arguments, error] : mistakes) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        EXPECT_EQ(parsed.action, Action::kUsageError);
        EXPECT_EQ(parsed.error, error);
    }
}

struct ActionCase {
    std::vector<std::string> arguments;
    Action action;
    std::string error;  // part of the message, for usage errors
};

const char* const kCsvDelimiterError =
    "--csv needs a delimiter that is not empty and holds no double quote, CR or LF";

const char* const kOneFormatError = "choose one output format: --csv, --json or --xlsx";

TEST(CommandLine, HelpVersionAndUsageErrors) {
    // -h gives help even with an unknown option after it, and --version wins when it comes after
    // an input. The delimiter is checked only for CSV, so --json with an empty -d still converts.
    const ActionCase cases[] = {
        {{"--help"}, Action::kHelp, ""},
        {{"-h", "--bogus"}, Action::kHelp, ""},
        {{"a.pdf", "--version"}, Action::kVersion, ""},
        {{}, Action::kUsageError, "no PDF files given"},
        {{"-q"}, Action::kUsageError, "no PDF files given"},
        {{"--bogus", "a.pdf"}, Action::kUsageError, "unknown option --bogus"},
        {{"a.pdf", "-x"}, Action::kUsageError, "unknown option -x"},
        {{"a.pdf", "-d"}, Action::kUsageError, "option -d needs a value"},
        {{"a.pdf", "--delimiter"}, Action::kUsageError, "option --delimiter needs a value"},
        {{"a.pdf", "-O"}, Action::kUsageError, "option -O needs a value"},
        {{"--output-dir=", "a.pdf"}, Action::kUsageError, "the output folder name is empty"},
        {{"--csv", "-d", "", "a.pdf"}, Action::kUsageError, kCsvDelimiterError},
        {{"--csv", "-d", "'\"'", "a.pdf"}, Action::kUsageError, kCsvDelimiterError},
        {{"--csv", "-d", "\r\n", "a.pdf"}, Action::kUsageError, kCsvDelimiterError},
        {{"--csv", "--json", "a.pdf"}, Action::kUsageError, kOneFormatError},
        {{"--xlsx", "a.pdf", "--csv"}, Action::kUsageError, kOneFormatError},
        {{"--json", "--xlsx", "a.pdf"}, Action::kUsageError, kOneFormatError},
        {{"--json", "-d", "", "a.pdf"}, Action::kConvert, ""},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
}  // namespace gridwise::cli

namespace gridwise::cli {
namespace {

TEST(CommandLine, OcrModeAndLanguagesReachTheHost) {
    // The OCR mode defaults to auto and the languages to eng; both are passed together as --ocr
    // mode --ocr-lang languages.
    const struct {
        std::vector<std::string> arguments;
        std::string mode, languages;
    } cases[] = {
        {{"a.pdf"}, "auto", "eng"},
        {{"--ocr", "off", "a.pdf"}, "off", "eng"},
        {{"--ocr=force", "--ocr-lang", "eng+deu", "a.pdf"}, "force", "eng+deu"},
        {{"--ocr-lang=deu", "a.pdf"}, "auto", "deu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        ASSERT_EQ(parsed.action, ParsedCommandLine::Action::kConvert) << parsed.error;
        const std::vector<std::string> arguments = batchConvertArguments(parsed.options, {"/a.pdf"});
        const std::vector<std::string> passed{"--ocr", c.mode, "--ocr-lang", c.languages};
        EXPECT_NE(std::search(arguments.begin(), arguments.end(), passed.begin(), passed.end()), arguments.end());
    }
    // The mode must be auto, off or force. A missing value is reported before the lack of PDF
    // inputs, as the lone --ocr-lang shows.
    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"--ocr", "on", "a.pdf"}, "--ocr takes auto, off or force, not on"},
        {{"a.pdf", "--ocr"}, "option --ocr needs a value"},
        {{"--ocr-lang"}, "option --ocr-lang needs a value"},
    };
    for (const auto& [arguments, error] : mistakes) {
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        EXPECT_EQ(parsed.action, ParsedCommandLine::Action::kUsageError);
        EXPECT_EQ(parsed.error, error);
    }
}

}  // namespace
}  // namespace gridwise::cli
