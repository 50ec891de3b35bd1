#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// A corridor narrower than the usual least gap still parts two columns
// of numbers when it is at least this share of that gap (in halves): set
// right-aligned, such columns stand a few points apart, wider than a word
// space yet narrower than a gap between words of text columns.
inline constexpr int64_t kNarrowGapHalves = 1;

// Whether the text is a number as tables print them: digits with
// grouping, decimal, sign, percent or bracket characters.
bool IsNumber(const TextRecord& run);

// Whether a corridor narrower than minGap parts columns of numbers in
// lines first..last: it is at least kNarrowGapHalves halves of minGap
// wide, the runs right beside it on both sides are numbers in more than
// half the lines with text on both sides (a text header may head them),
// and in at least two lines those numbers stand closer than minGap (the
// corridor is not what is left of a wider gap that a title crosses).
bool PartsNumberColumns(const std::vector<TextLine>& lines, std::size_t first, std::size_t last,
                        const Corridor& corridor, int64_t minGap);

}  // namespace gridwise
