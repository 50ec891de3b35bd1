/*
 * Checks WriteFreeText, which lays text runs out as lines of plain text ending in \r\n and takes
 * each run's column from its x position. The expected strings pin the layout down: 72 points give
 * 16 blanks, so a column is 4.5 points wide, and a run that starts a line or follows a narrow gap
 * gets one separating blank, left out before wide characters. A gap of 5 points or more pads to
 * the run's own column, a top 4 or more points below the previous run starts a new line, and
 * columns stop at 230,400. Runs are chosen by an inclusive index range, and when memory runs out
 * an error goes to a callback while the finished lines are kept.
 */
#include <gtest/gtest.h>

#include "allocation_limit.h"
#include "free_text_writer.h"
#include "test_page.h"

namespace gridwise {
namespace {

// One run as the cases give it: text with its left, top and right edges; the bottom is always the
// top plus 10 when it is added to the page.
struct TextRun {
    const char* text;
    int32_t x1, y1, x2;
};

struct FreeTextCase {
    const char* name;
    std::vector<TextRun> runs;
    std::string expected;
};

std::string Blanks(std::size_t count)
{
    return std::string(count, ' ');
}

TEST(WriteFreeText, PositionsRunsOnTheColumnGrid)
{
    // Worked example for "wide gap moves to column 20": "123456789" ends at x 40 and "B" starts at
    // 90, a gap of 50; 90 / 4.5 gives column 20, and the line already holds the leading blank and
    // 9 characters, so 10 blanks bring "B" there.
    const FreeTextCase cases[] = {
        {"one run is written like any other", {{"A", 0, 0, 10}}, " A\r\n"},
        {"one indented run", {{"Page 3", 72, 0, 100}}, Blanks(16) + " Page 3\r\n"},
        {"narrow gap joins with a blank", {{"Name", 0, 100, 20}, {"Value", 22, 100, 40}}, " Name Value\r\n"},
        {"72 points indent 16 blanks then the separator",
         {{"Head", 72, 100, 90}, {"X", 92, 100, 95}},
         Blanks(16) + " Head X\r\n"},
        {"wide gap moves to column 20",
         {{"123456789", 0, 100, 40}, {"B", 90, 100, 95}},
         " 123456789" + Blanks(10) + "B\r\n"},
        {"wide gap to a column already passed takes the separator",
         {{"ABCDEFGHIJKLMNOPQRSTUVWXY", 0, 100, 20}, {"Z", 30, 100, 35}},
         " ABCDEFGHIJKLMNOPQRSTUVWXY Z\r\n"},
        {"gap of 5 is wide", {{"A", 0, 100, 40}, {"B", 45, 100, 50}}, " A" + Blanks(8) + "B\r\n"},
        {"gap of 4 is narrow", {{"A", 0, 100, 40}, {"B", 44, 100, 50}}, " A B\r\n"},
        {"tops 100, 103 and 104 stay on one line",
         {{"a", 0, 100, 10}, {"b", 12, 103, 20}, {"c", 22, 104, 30}},
         " a b c\r\n"},
        {"a top 4 points lower starts a line", {{"a", 0, 100, 10}, {"b", 0, 104, 10}}, " a\r\n b\r\n"},
        {"a higher run never starts a line", {{"a", 0, 100, 10}, {"b", 12, 50, 20}}, " a b\r\n"},
        {"a later line is indented", {{"a", 0, 100, 10}, {"b", 45, 120, 60}}, " a\r\n" + Blanks(10) + " b\r\n"},
        {"negative x gives no indentation", {{"A", -30, 100, -20}, {"B", -18, 100, 0}}, " A B\r\n"},
        {"blanks inside runs are kept", {{"a ", 0, 100, 10}, {" b", 12, 100, 20}}, " a   b\r\n"},
        {"wide runs join without a blank", {{"中文", 0, 100, 20}, {"字", 21, 100, 30}}, "中文字\r\n"},
        {"wide characters count two columns",
         {{"中文字", 0, 100, 30}, {"B", 45, 100, 50}},
         "中文字" + Blanks(4) + "B\r\n"},
        {"a column between the width and the byte length is still ahead",
         {{"中文字", 0, 100, 20}, {"B", 36, 100, 40}},
         "中文字" + Blanks(2) + "B\r\n"},
        {"a Latin run after a wide one takes a blank", {{"中", 0, 100, 10}, {"A", 11, 100, 15}}, "中 A\r\n"},
        {"a wide run after a Latin one takes none", {{"A", 0, 100, 10}, {"中", 11, 100, 20}}, " A中\r\n"},
        {"indented wide text", {{"中", 9, 100, 20}, {"文", 21, 100, 30}}, Blanks(2) + "中文\r\n"},
        {"wide gap after wide text on an indented line",
         {{"表", 9, 100, 20}, {"x", 45, 100, 50}},
         Blanks(2) + "表" + Blanks(6) + "x\r\n"},
        // Column 230,400 is that of 14,400 inches, past the widest page.
        {"x at 14,400 inches indents to its column",
         {{"a", 0, 100, 10}, {"b", 1036800, 120, 1036810}},
         " a\r\n" + Blanks(230400) + " b\r\n"},
        {"a wide gap to the end of the 32-bit range stops at that column",
         {{"a", 0, 100, 10}, {"b", INT32_MAX - 10, 100, INT32_MAX}},
         " a" + Blanks(230398) + "b\r\n"},
        {"a line that starts there stops at it too",
         {{"a", 0, 100, 10}, {"b", INT32_MAX - 10, 120, INT32_MAX}},
         " a\r\n" + Blanks(230400) + " b\r\n"},
    };
    // Each case gets a fresh page, so runs from one case never mix with the next.
    for (const FreeTextCase& c : cases) {
        test::TestPage page;
        for (const TextRun& run : c.runs)
            page.AddText(run.text, {run.x1, run.y1, run.x2, run.y1 + 10});
        // The range is inclusive, so the last index is the run count minus one; runs are numbered
        // in the order they were added.
        EXPECT_EQ(WriteFreeText(page.Texts(), 0, int(c.runs.size()) - 1), c.expected) << c.name;
    }
}

// Only runs first to last are written; for 2..2, "c" at x 12 falls in column 2 (12 / 4.5 rounded
// down), so two blanks precede its separating blank.
TEST(WriteFreeText, WritesOnlyTheGivenRange)
{
    test::TestPage page;
    page.AddText("before", {0, 100, 30, 110});
    page.AddText("b", {0, 120, 10, 130});
    page.AddText("c", {12, 120, 20, 130});
    page.AddText("after", {0, 140, 30, 150});
    struct Case {
        int first, last;
        std::string expected;
    };
    const Case cases[] = {
        {1, 2, " b c\r\n"},
        {0, 1, " before\r\n b\r\n"},
        {2, 2, "   c\r\n"},
        {0, 3, " before\r\n b c\r\n after\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteFreeText(page.Texts(), c.first, c.last), c.expected) << c.first << ".." << c.last;
}

// Filled by RecordError, which as a plain function has no other place to keep what it receives; it
// is cleared before each case.
std::vector<std::string> shownErrors;

void RecordError(const char* message)
{
    shownErrors.emplace_back(message);
}

// The first line fits under either limit; the second is indented 900,000 / 4.5 = 200,000 columns,
// so under a limit of 100,000 it cannot be built: output stops after the first line and "Error" is
// reported once, while 1,000,000 lets both lines through with no error.
TEST(WriteFreeText, ShowsErrorAndKeepsTheCompleteLinesWhenMemoryRunsOut)
{
    test::TestPage page;
    page.AddText("first", {0, 100, 20, 110});
    page.AddText("line", {22, 100, 40, 110});
    // Indented to column 200,000: its line needs more than the limit.
    page.AddText("far", {900000, 120, 900010, 130});
    page.AddText("away", {900012, 120, 900030, 130});
    struct Case {
        std::size_t limit;
        std::string written;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {100000, " first line\r\n", {"Error"}},
        {1000000, " first line\r\n" + Blanks(200000) + " far away\r\n", {}},
    };
    for (const Case& c : cases) {
        shownErrors.clear();
        std::string written;
        {
            // The limit lives only inside this block, so the comparisons and failure messages
            // below are not bound by it.
            const test::AllocationLimit limit(c.limit);
            written = WriteFreeText(page.Texts(), 0, 3, RecordError);
        }
        EXPECT_EQ(written, c.written) << "limit " << c.limit;
        EXPECT_EQ(shownErrors, c.errors) << "limit " << c.limit;
    }
}

}  // namespace
}  // namespace gridwise
