#pragma once

#include <vector>

#include "table_types.h"
#include "whitespace_types.h"

namespace gridwise {

// The lines one table row is made of, and how its cells are cut.
struct RowPlan {
    std::size_t first, last;  // line indices
    enum Kind { kBody, kHeader, kSection } kind;
};

// Where the block's columns start and end: its left edge, the separators,
// its right edge (column c runs from bounds[c] to bounds[c + 1]).
std::vector<int32_t> ColumnBounds(const Block& block, const std::vector<TextLine>& lines,
                                  const std::vector<int32_t>& separators);

// The rows of an accepted block: each body line is a row, and a crossing
// body line whose only run starts in the first column is a section row;
// the lines of a wrapped cell join their row. Header lines (between two
// hints, or the crossing lines that open a block without hints) are rows
// of their own when a run spans columns or the line heads groups of
// columns; between hints, neighbouring header lines without either stack
// into one row.
std::vector<RowPlan> PlanRows(const Block& block, const std::vector<TextLine>& lines,
                              const std::vector<int32_t>& bounds);

// The table of an accepted block: a box around its lines and cells that
// tile it, row by row left to right. A body row has one cell per column; a
// section row one cell across the table; in a header row a run that covers
// more than half of several columns makes one cell of them, and so does
// each run of a line that heads groups of columns. The table has
// no ruling lines; its texts are placed afterwards.
Table* BuildWhitespaceTable(const Block& block, const std::vector<TextLine>& lines,
                            const std::vector<int32_t>& separators);

}  // namespace gridwise
