#pragma once

#include <vector>

#include "table_types.h"

namespace gridwise::test {

// Table detection done the plain way, every step as a full scan: growth
// passes repeated once per vertical line, node positions found by linear
// search, each text tested against every cell. The engine's indexed steps
// must give exactly the same tables, lines, cells and cell texts.
void ReferenceDetectTables(const std::vector<PathRecord*>& paths, const std::vector<TextRecord*>& texts,
                           std::vector<Table*>& tables);

}  // namespace gridwise::test
