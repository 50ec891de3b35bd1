/*
 * Tests groupWords, which turns OCR words into runs. Words on one line join with a blank until the
 * gap between them reaches half the line height or a rule crosses it. Low-confidence debris made
 * of rule-like marks is dropped, and so are empty words. A number split after its decimal mark
 * rejoins without a blank unless a rule lies between the parts. Each run's box spans the boxes of
 * its words.
 */
#include "word_grouping.h"

#include <gtest/gtest.h>

namespace ocr_test {
namespace {

using pdfhost::ocr::OcrWord;
using pdfhost::ocr::RuleSegment;

// Every word gets a box from top 100 to bottom 130, and the trailing 40 acts as the line height in
// the cases below: a gap of 15 joins and a gap of 20 parts.
OcrWord word(const std::string& text, int left, int right, int line = 0, float confidence = 90) {
    return {text, {left, 100, right, 130}, confidence, line, 40};
}

std::vector<std::string> texts(const std::vector<pdfhost::ocr::OcrRun>& runs) {
    std::vector<std::string> all;
    for (const auto& run : runs) all.push_back(run.text);
    return all;
}

TEST(GroupWords, WordsJoinOnTheirLineUntilAWideGapOrARule) {
    // ruleAt300 lies at 300, between "12" ending at 298 and "40" starting at 305, and spans 50 to
    // 200, across the words' 100 to 130. ruleAbove lies at 500 but only spans 0 to 90, above the
    // line.
    const RuleSegment ruleAt300{false, 50, 200, 300, 3};
    const RuleSegment ruleAbove{false, 0, 90, 500, 3};
    const struct {
        const char* name;
        std::vector<OcrWord> words;
        std::vector<RuleSegment> rules;
        std::vector<std::string> runs;
    } cases[] = {
        {"a gap under half the line height joins", {word("Hex", 0, 60), word("bolt", 75, 140)}, {}, {"Hex bolt"}},
        {"a gap of half the line height parts", {word("Hex", 0, 60), word("bolt", 80, 140)}, {}, {"Hex", "bolt"}},
        {"words come in any order", {word("bolt", 75, 140), word("Hex", 0, 60)}, {}, {"Hex bolt"}},
        {"a rule in the gap parts", {word("12", 280, 298), word("40", 305, 330)}, {ruleAt300}, {"12", "40"}},
        {"a rule above the line does not", {word("12", 480, 498), word("40", 505, 530)}, {ruleAbove}, {"12 40"}},
        {"other lines part",
         {word("Qty", 0, 60, 0), word("12", 62, 90, 1)},
         {},
         {"Qty", "12"}},
        {"unsure rule debris is dropped",
         {word("|", 0, 5, 0, 40), word("Bolt", 20, 80), word("_=\u2014\"", 90, 120, 0, 30)},
         {},
         {"Bolt"}},
        {"sure bars and unsure words stay", {word("|", 0, 5, 0, 95), word("x7", 150, 180, 0, 20)}, {}, {"|", "x7"}},
        {"empty words are dropped", {word("", 0, 10), word("A", 100, 110)}, {}, {"A"}},
        {"a number cut at its decimal mark joins without a blank",
         {word("2630.", 0, 60), word("60", 95, 115), word("1,", 200, 210), word("5", 215, 225)},
         {},
         {"2630.60", "1,5"}},
        {"but not across a rule", {word("2630.", 0, 60), word("60", 70, 90)}, {{false, 50, 200, 65, 3}},
         {"2630.", "60"}},
        {"a sentence's full stop keeps its blank", {word("end.", 0, 40), word("Next", 50, 90)}, {}, {"end. Next"}},
    };
    // Each case is checked on the texts of the returned runs, in order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts(pdfhost::ocr::groupWords(c.words, c.rules)), c.runs);
    }
}

TEST(GroupWords, ARunSpansItsWords) {
    // The second word's box reaches from 95 to 135, past the first word's 100 to 130. The run must
    // therefore take the smallest top and the largest bottom of its words.
    const auto runs = pdfhost::ocr::groupWords({word("Hex", 0, 60), {"bolt", {75, 95, 140, 135}, 90, 0, 40}}, {});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].box.left, 0);
    EXPECT_EQ(runs[0].box.top, 95);
    EXPECT_EQ(runs[0].box.right, 140);
    EXPECT_EQ(runs[0].box.bottom, 135);
}

}  // namespace
}  // namespace ocr_test
