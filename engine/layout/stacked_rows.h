#pragma once

#include "table_types.h"

namespace gridwise {

// A ruled row whose cells each stack this many lines stands for that many
// unruled rows.
inline constexpr std::size_t kStackDepth = 3;
// A stack lines up across its row when this share of its lines (in
// fifths) do.
inline constexpr std::size_t kLinedUpFifths = 4;

// Whether most of the table's text lines sit in stacked rows: a cell of at
// least kStackDepth lines, most of which stand level with text in the
// cells beside it or hold texts set well apart (columns inside the cell),
// and the cells beside it. A wrapped paragraph in a cell has text beside
// its first line only, and its words are close. Such a grid is an outer frame with shaded
// bands or white separators around a table whose rows are not ruled: the
// white-space search reads those rows better than the grid's cells do.
bool HoldsLinedUpStacks(const Table& table);

}  // namespace gridwise
