#pragma once

#include <vector>

#include "table_types.h"

namespace gridwise {

// Lines of prose beside a ruled table that keep it from giving way.
inline constexpr std::size_t kProseLinesBeside = 2;

// Whether at least kProseLinesBeside lines of text at the height of the
// table's rows, on one side of it, are prose: the part of the line on that
// side holds kWordyWords words or more. Such a table stands in a column of
// text (floated in a paragraph, or one column of a page), so the runs
// beside it are not cells of a larger table around it.
bool HasProseBeside(const Table& table, const std::vector<TextRecord*>& texts);

}  // namespace gridwise
