/*
 * Drops empty words and unsure rule remnants, orders the rest by line and then by left edge, and
 * merges neighbours on a line into runs. A word joins the run before it unless a vertical rule
 * lies in the gap or the gap reaches the joining limit. That limit is half the line's height, or
 * the full height when the run ends a number at its decimal mark.
 */
#include "word_grouping.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace pdfhost::ocr {
namespace {

constexpr float kSureConfidence = 60;
constexpr double kJoiningGap = 0.5;  // of the line's height
constexpr double kNumberGap = 1.0;   // the same, inside a number cut at its decimal mark

bool ruleBetween(const PixelBox& left, const PixelBox& right, const std::vector<RuleSegment>& rules) {
    // Pixel y grows downward, so top is the smaller of the two edges. A rule counts when its x
    // lies in the gap widened by a pixel on each side and its span overlaps that height.
    const int top = std::min(left.top, right.top), bottom = std::max(left.bottom, right.bottom);
    return std::any_of(rules.begin(), rules.end(), [&](const RuleSegment& rule) {
        return !rule.horizontal && rule.at >= left.right - 1 && rule.at <= right.left + 1 && rule.from < bottom &&
               rule.to > top;
    });
}

// A number the reader cut at its decimal mark ("2630." and "60") is one
// word again: a wide monospaced point looks like a gap.
bool continuesNumber(const std::string& before, const std::string& after) {
    const size_t n = before.size();
    return n >= 2 && (before[n - 1] == '.' || before[n - 1] == ',') && std::isdigit(static_cast<unsigned char>(before[n - 2])) &&
           !after.empty() && std::isdigit(static_cast<unsigned char>(after.front()));
}

}  // namespace

bool isRuleDebris(const OcrWord& word) {
    // Only words under 60 confidence can be debris: "|_" read at 40 is dropped, while the same
    // text read at 75 is kept.
    if (word.confidence >= kSureConfidence) return false;
    std::string_view text = word.text;
    constexpr std::string_view kDash = "\u2014";
    while (!text.empty()) {
        if (text.substr(0, kDash.size()) == kDash) {
            text.remove_prefix(kDash.size());
        } else if (std::string_view("|_=\"' ").find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
        } else {
            return false;
        }
    }
    return true;
}

std::vector<OcrRun> groupWords(std::vector<OcrWord> words, const std::vector<RuleSegment>& rules) {
    std::erase_if(words, [](const OcrWord& word) { return word.text.empty() || isRuleDebris(word); });
    // The sort is stable, so words with the same line and the same left edge keep the reader's
    // order.
    std::stable_sort(words.begin(), words.end(), [](const OcrWord& a, const OcrWord& b) {
        return a.line != b.line ? a.line < b.line : a.box.left < b.box.left;
    });
    std::vector<OcrRun> runs;
    for (size_t i = 0; i < words.size(); ++i) {
        const OcrWord& word = words[i];
        // Overlapping boxes give a negative gap, which joins unless a rule lies between. With a
        // line height of 40, a gap of 19 joins and a gap of 20 starts a new run; "2630." followed
        // by "60" joins across a gap of 35.
        const bool joins = i > 0 && words[i - 1].line == word.line && !runs.empty() &&
                           !ruleBetween(runs.back().box, word.box, rules) &&
                           word.box.left - runs.back().box.right <
                               (continuesNumber(runs.back().text, word.text) ? kNumberGap : kJoiningGap) *
                                   word.lineHeight;
        if (joins) {
            OcrRun& run = runs.back();
            if (!continuesNumber(run.text, word.text)) run.text += ' ';
            run.text += word.text;
            run.box = {std::min(run.box.left, word.box.left), std::min(run.box.top, word.box.top),
                       std::max(run.box.right, word.box.right), std::max(run.box.bottom, word.box.bottom)};
        } else {
            runs.push_back({word.text, word.box, word.line});
        }
    }
    return runs;
}

}  // namespace pdfhost::ocr
