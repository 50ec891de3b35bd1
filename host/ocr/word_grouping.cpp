#include "word_grouping.h"

#include <algorithm>
#include <string_view>

namespace pdfhost::ocr {
namespace {

constexpr float kSureConfidence = 60;
constexpr double kJoiningGap = 0.5;  // of the line's height

bool ruleBetween(const PixelBox& left, const PixelBox& right, const std::vector<RuleSegment>& rules) {
    const int top = std::min(left.top, right.top), bottom = std::max(left.bottom, right.bottom);
    return std::any_of(rules.begin(), rules.end(), [&](const RuleSegment& rule) {
        return !rule.horizontal && rule.at >= left.right - 1 && rule.at <= right.left + 1 && rule.from < bottom &&
               rule.to > top;
    });
}

}  // namespace

bool isRuleDebris(const OcrWord& word) {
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
    std::stable_sort(words.begin(), words.end(), [](const OcrWord& a, const OcrWord& b) {
        return a.line != b.line ? a.line < b.line : a.box.left < b.box.left;
    });
    std::vector<OcrRun> runs;
    for (size_t i = 0; i < words.size(); ++i) {
        const OcrWord& word = words[i];
        const bool joins = i > 0 && words[i - 1].line == word.line && !runs.empty() &&
                           word.box.left - runs.back().box.right < kJoiningGap * word.lineHeight &&
                           !ruleBetween(runs.back().box, word.box, rules);
        if (joins) {
            OcrRun& run = runs.back();
            run.text += ' ' + word.text;
            run.box = {std::min(run.box.left, word.box.left), std::min(run.box.top, word.box.top),
                       std::max(run.box.right, word.box.right), std::max(run.box.bottom, word.box.bottom)};
        } else {
            runs.push_back({word.text, word.box, word.line});
        }
    }
    return runs;
}

}  // namespace pdfhost::ocr
