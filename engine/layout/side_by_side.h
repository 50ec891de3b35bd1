#pragma once

#include <optional>
#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// The gutter between two tables side by side is at least this many times
// as wide as any column gap of either.
inline constexpr int64_t kSideBySideFactor = 2;

// The gutter between two tables set side by side in the block, as a box
// from the top of the block's first line to the bottom of its last: the
// corridor with as many corridors on each side of it, one at least (each
// table has as many columns, two or more: one list set in two halves, or
// two tables of one kind), when it is at least kSideBySideFactor times as
// wide as every other corridor of the block or the block's first line
// repeats the same head on its two sides. None when the block is one
// table.
std::optional<Rect> SideBySideGutter(const Block& block, const std::vector<TextLine>& lines);

}  // namespace gridwise
