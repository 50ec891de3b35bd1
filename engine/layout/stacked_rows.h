#pragma once

#include "table_types.h"

namespace gridwise {

// A ruled row whose cells each stack this many lines stands for that many
// unruled rows.
inline constexpr std::size_t kStackDepth = 3;

// Whether most of the table's text lines sit in stacks that line up across
// a ruled row: two or more cells of one row, each of at least kStackDepth
// lines, every line of the shallower stack level with a line of the deeper
// one. Such a grid is an outer frame with shaded bands or white separators
// around a table whose rows are not ruled: the white-space search reads
// those rows better than the grid's cells do.
bool HoldsLinedUpStacks(const Table& table);

}  // namespace gridwise
