#pragma once

#include <vector>

#include "table_types.h"

namespace gridwise {

// The text lines of a cell, as the middle of each line's first text, top
// to bottom: its texts come in reading order, so a text whose middle lies
// lower than the previous text's starts a line.
std::vector<int32_t> CellLineMiddles(const Cell& cell);

}  // namespace gridwise
