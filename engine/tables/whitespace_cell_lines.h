#pragma once

#include <vector>

#include "whitespace_rows.h"
#include "whitespace_types.h"

namespace gridwise {

// Columns [first, last] of a row.
struct ColumnSpan {
    std::size_t first, last;
};

// Per column, the stretch across that the text of the block's body lines
// in it covers (left > right for a column without text).
std::vector<LineExtent> ColumnTextExtents(const Block& block, const std::vector<TextLine>& lines,
                                          const std::vector<int32_t>& bounds);

// The columns a run reaches into.
ColumnSpan ColumnsReached(const TextRecord& run, const std::vector<int32_t>& bounds);

// The columns a group head covers: those it reaches into and, when its
// middle lies in the white beside a column's text (a head centred over
// two columns), the column on that side too.
ColumnSpan GroupSpan(const TextRecord& run, const std::vector<int32_t>& bounds,
                     const std::vector<LineExtent>& columnText);

// Whether a header line heads groups of columns: each of its runs covers
// two columns or more (see GroupSpan). Such a line is a row of its own,
// never stacked into the column heads.
bool IsGroupLine(const TextLine& line, const std::vector<int32_t>& bounds, const std::vector<LineExtent>& columnText);

// Whether lines first..last look like one row whose cells wrap: the first
// line has two runs or more and each line after it fewer than the first.
bool OneWrappedRow(const std::vector<TextLine>& lines, std::size_t first, std::size_t last);

// Joins the lines of wrapped cells into one row: a body line that fills
// only some of the columns its neighbouring row fills, and whose text goes
// on from that row in a column (the text before the break ends in '-' or
// ',', or ends in a word and the text after it starts in lower case),
// joins the row above it or, failing that, the row below it.
std::vector<RowPlan> JoinWrappedLines(const std::vector<RowPlan>& rows, const std::vector<TextLine>& lines,
                                      const std::vector<int32_t>& bounds);

}  // namespace gridwise
