#pragma once

#include <vector>

#include "table_types.h"

namespace gridwise {

// Gives each table that has horizontal rules running past its outermost
// vertical rules, but no vertical rule where they end, the side line its
// page does not draw, so that its outer cells get their corners. On each
// side, the horizontals reaching more than 6 points past the outermost
// vertical overhang; when at least two overhang, those ending within 3
// points of the furthest reaching one make the side: a vertical line 3
// points wide from that furthest end inwards, spanning them, marked
// addedSide and owned by the table. Needs a table with a vertical and two
// horizontals; a table whose side lines are drawn has no overhang there and
// is left as it is.
void CloseOpenSides(const std::vector<Table*>& tables);

// Whether the table was given a side line its page does not draw.
bool HasAddedSide(const Table& table);

}  // namespace gridwise
