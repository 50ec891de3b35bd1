#include "options.h"

#include <gtest/gtest.h>

namespace gridwise::cli {
namespace {

using Action = ParsedCommandLine::Action;

struct DelimiterCase {
    std::vector<std::string> arguments;
    DelimiterChoice choice;
    std::string otherText;
};

TEST(CommandLine, DelimiterSpellingsChooseTheButtonOrTheOtherText) {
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
    const ParsedCommandLine parsed = parseCommandLine({"one.pdf", "-q", "dir", "--", "-odd.pdf", "--quiet", "-"});
    ASSERT_EQ(parsed.action, Action::kConvert) << parsed.error;
    EXPECT_TRUE(parsed.options.quiet);
    EXPECT_EQ(parsed.options.inputs, (std::vector<std::string>{"one.pdf", "dir", "-odd.pdf", "--quiet", "-"}));
    EXPECT_FALSE(parseCommandLine({"a.pdf"}).options.quiet);
    EXPECT_TRUE(parseCommandLine({"--quiet", "a.pdf"}).options.quiet);
}

TEST(CommandLine, JobCountSpellingsAndMistakes) {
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

TEST(CommandLine, HelpVersionAndUsageErrors) {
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
