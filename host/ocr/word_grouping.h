#pragma once

#include <string>
#include <vector>

#include "rule_finding.h"
#include "word_reading.h"

// Words of one line joined into the runs a page's text layer would give.
namespace pdfhost::ocr {

struct OcrRun {
    std::string text;
    PixelBox box;
    int line = 0;
};

// Whether the reader made the word up from rule remnants or specks: a
// token of only | _ — = " ' that it is not sure of.
bool isRuleDebris(const OcrWord& word);

// Words on one line, left to right, join while the gap between them is
// under half the line's height and no vertical rule runs through it, with
// a blank between them; a number cut at its decimal mark joins again,
// without a blank, across a gap up to the line's height;
// rule debris is dropped first.
std::vector<OcrRun> groupWords(std::vector<OcrWord> words, const std::vector<RuleSegment>& rules);

}  // namespace pdfhost::ocr
