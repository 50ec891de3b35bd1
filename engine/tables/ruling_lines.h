#pragma once

#include <vector>

#include "table_types.h"

namespace gridwise {

// Turns every painted path into ruling lines: a box at most 10 points thin
// is one line, a larger box gives its four edges, 4 points thick. Appends
// to the two lists in path order, then sorts both. Returns 0.
int SplitPaths(const std::vector<PathRecord*>& paths, std::vector<RulingLine*>& verticals,
               std::vector<RulingLine*>& horizontals);

// Columns left to right (x within 4 is one column), each top to bottom.
int CompareVLines(const RulingLine* a, const RulingLine* b);
// Rows top to bottom (y within 4 is one row), each left to right.
int CompareHLines(const RulingLine* a, const RulingLine* b);

// Replace the sorted list by its joined lines: neighbours within 4 points
// across and at most 2 points apart along the line are one line, which
// reaches as far as the furthest of its pieces. Joined lines no longer than
// 3 points either way are dropped. Return 0.
int MergeVLines(std::vector<RulingLine*>& verticals);
int MergeHLines(std::vector<RulingLine*>& horizontals);

}  // namespace gridwise
