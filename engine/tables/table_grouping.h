#pragma once

#include <vector>

#include "box_buckets.h"
#include "table_types.h"

namespace gridwise {

// The area a line covers, and those of a list of lines in list order.
Extent ExtentOf(const RulingLine& line);
std::vector<Extent> LineExtents(const std::vector<RulingLine*>& lines);

// Whether the closed boxes of two lines overlap or meet (no tolerance).
bool LinesTouch(const RulingLine& a, const RulingLine& b);

// Groups the joined lines into tables connected by horizontal-vertical
// touching and appends them to `tables`: first the tables seeded by
// horizontal lines in list order, then one table for each vertical that
// touches no horizontal. Every line ends up in exactly one table, which
// owns it from then on; the two lists themselves are left unchanged.
// Returns 0.
int BuildTables(std::vector<Table*>& tables, const std::vector<RulingLine*>& verticals,
                const std::vector<RulingLine*>& horizontals);

}  // namespace gridwise
