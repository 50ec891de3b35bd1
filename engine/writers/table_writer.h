#pragma once

#include <string>
#include <string_view>

#include "table_types.h"

namespace gridwise {

// One line per row of cells, cells joined by the delimiter, rows separated
// by CR LF with none after the last row. No cells, or no text, gives "".
std::string WriteTable(const Table& table, std::string_view delimiter);

// The cell's runs joined by blanks; two wide characters meeting across
// runs are joined without one, and so are touching runs of one word when
// the table glues them.
std::string CellText(const Cell& cell, bool gluesTouchingRuns);

}  // namespace gridwise
