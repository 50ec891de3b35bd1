#pragma once

#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// Groups runs into text lines: a run joins the line whose vertical range
// overlaps its own by at least half the smaller height. Lines come top to
// bottom by their bottom edge, each with its runs left to right.
std::vector<TextLine> GroupLines(std::vector<TextRecord*> runs);

// The extent across of lines first..last.
LineExtent ExtentOfLines(const std::vector<TextLine>& lines, std::size_t first, std::size_t last);

// The median of the lines' heights and of the distances between the
// bottoms of neighbouring lines (0 when there are none).
int64_t MedianLineHeight(const std::vector<TextLine>& lines);
int64_t MedianLineDistance(const std::vector<TextLine>& lines);

}  // namespace gridwise
