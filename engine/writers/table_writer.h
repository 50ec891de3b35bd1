#pragma once

#include <string>
#include <string_view>

#include "table_types.h"

namespace gridwise {

// One line per row of cells, cells joined by the delimiter, rows separated
// by CR LF with none after the last row. No cells, or no text, gives "".
// With csvFields each cell is written as a CSV field (see CsvField).
std::string WriteTable(const Table& table, std::string_view delimiter, bool csvFields = false);

}  // namespace gridwise
