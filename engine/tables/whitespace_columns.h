#pragma once

#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// The x positions that separate the block's columns, left to right: one
// in each corridor of its body lines (of the whole block when the body
// has a single line), at a vertical hint inside the corridor that reaches
// the block's rows, or else in the middle of the corridor's widest stretch
// that no run of the block covers.
std::vector<int32_t> ColumnSeparators(const Block& block, const std::vector<TextLine>& lines,
                                      const std::vector<Hint>& verticalHints, int64_t minGap);

}  // namespace gridwise
