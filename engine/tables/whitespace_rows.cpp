/*
 * Turns a block and its separators into a Table. ColumnBounds adds the block's outer edges,
 * PlanRows sorts the lines into header, section and body rows and passes them to JoinWrappedLines,
 * RowBounds places the row edges, and BuildWhitespaceTable creates one cell per column or span.
 * The Table and its cells are created with new and handed to the caller.
 */
#include "whitespace_rows.h"

#include <algorithm>

#include "compare.h"
#include "whitespace_cell_lines.h"
#include "whitespace_lines.h"

namespace gridwise {

namespace {

// Columns [first, last] that one run covers by more than half each; an
// empty range (first > last) when it covers fewer than two.
struct ColumnRange {
    std::size_t first, last;
};

ColumnRange SpannedColumns(const TextRecord& run, const std::vector<int32_t>& bounds)
{
    // {1, 0} is the empty range.
    ColumnRange range{1, 0};
    for (std::size_t c = 0; c + 1 < bounds.size(); ++c) {
        // Example: bounds 0, 100, 200, 300 and a run 40..260 cover 60, 100 and 60, each more than
        // half of 100, so the range is columns 0..2.
        const int64_t covered = std::min<int64_t>(run.x2, bounds[c + 1]) - std::max<int64_t>(run.x1, bounds[c]);
        if (covered * 2 <= int64_t(bounds[c + 1]) - bounds[c])
            continue;
        if (range.first > range.last)
            range.first = c;
        range.last = c;
    }
    // A run that covers one column by more than half is treated as no span.
    if (range.first >= range.last)
        return {1, 0};
    return range;
}

bool HasSpanningRun(const TextLine& line, const std::vector<int32_t>& bounds)
{
    return std::any_of(line.runs.begin(), line.runs.end(), [&](const TextRecord* run) {
        const ColumnRange range = SpannedColumns(*run, bounds);
        return range.first <= range.last;
    });
}

// Per column, the last column of the cell that starts there (columns a
// spanning cell covers after its first are never starts).
std::vector<std::size_t> HeaderCellEnds(const RowPlan& row, const std::vector<TextLine>& lines,
                                        const std::vector<int32_t>& bounds, const std::vector<LineExtent>& columnText)
{
    // The vector bounds holds columns + 1 edges, and each column starts as a cell of its own.
    const std::size_t columns = bounds.size() - 1;
    std::vector<std::size_t> ends(columns);
    for (std::size_t c = 0; c < columns; ++c)
        ends[c] = c;
    for (std::size_t k = row.first; k <= row.last; ++k)
        for (const TextRecord* run : lines[k].runs) {
            ColumnRange range = SpannedColumns(*run, bounds);
            // On a group line, GroupSpan's wider reach replaces the more-than-half rule.
            if (IsGroupLine(lines[k], bounds, columnText)) {
                const ColumnSpan group = GroupSpan(*run, bounds, columnText);
                range = {group.first, group.last};
            }
            if (range.first <= range.last)
                ends[range.first] = std::max(ends[range.first], range.last);
        }
    return ends;
}

// The top of each row, then the bottom of the table: halfway between the
// lines around each boundary.
std::vector<int32_t> RowBounds(const std::vector<RowPlan>& rows, const std::vector<TextLine>& lines)
{
    std::vector<int32_t> bounds{lines[rows.front().first].top};
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const TextLine& above = lines[rows[r - 1].last];
        const TextLine& below = lines[rows[r].first];
        // Lines that are apart are split in the middle of their gap; overlapping lines are split
        // midway between their centres. Example: 100..120 over 125..140 gives 122, while 100..130
        // over 125..140 gives the midpoint of 115 and 132, which is 123.
        const int32_t boundary = above.bottom <= below.top
                                     ? Middle(above.bottom, below.top)
                                     : Middle(Middle(above.top, above.bottom), Middle(below.top, below.bottom));
        // Clamping keeps the row bounds non-decreasing, so no row gets a negative height.
        bounds.push_back(std::max(boundary, bounds.back()));
    }
    // This expects at least one row.
    bounds.push_back(std::max(lines[rows.back().last].bottom, bounds.back()));
    return bounds;
}

}  // namespace

std::vector<int32_t> ColumnBounds(const Block& block, const std::vector<TextLine>& lines,
                                  const std::vector<int32_t>& separators)
{
    const LineExtent extent = ExtentOfLines(lines, block.first, block.last);
    std::vector<int32_t> bounds{extent.left};
    bounds.insert(bounds.end(), separators.begin(), separators.end());
    bounds.push_back(extent.right);
    return bounds;
}

std::vector<RowPlan> PlanRows(const Block& block, const std::vector<TextLine>& lines,
                              const std::vector<int32_t>& bounds)
{
    std::vector<RowPlan> rows;
    const std::vector<LineExtent> columnText = ColumnTextExtents(block, lines, bounds);
    std::size_t bodyFirst = block.bodyFirst;
    // Without stacked header lines, the leading crossing lines become header rows instead,
    // stopping before the last line.
    const bool stacks = bodyFirst > block.first;
    if (!stacks)
        while (bodyFirst < block.last && block.crossing[bodyFirst - block.first])
            ++bodyFirst;
    for (std::size_t k = block.first; k < bodyFirst; ++k) {
        // Without stacking, every header line is a row of its own. With stacking, only spanning
        // and group lines are.
        const bool ownRow = !stacks || HasSpanningRun(lines[k], bounds) ||
                            IsGroupLine(lines[k], bounds, columnText);
        // A plain header line joins the row directly above it only when that row's last line is
        // itself plain, so plain lines stack into one header row.
        const bool joinsAbove = !ownRow && !rows.empty() && rows.back().last + 1 == k &&
                                !HasSpanningRun(lines[rows.back().last], bounds) &&
                                !IsGroupLine(lines[rows.back().last], bounds, columnText);
        if (joinsAbove)
            rows.back().last = k;
        else
            rows.push_back({k, k, RowPlan::kHeader});
    }
    for (std::size_t k = bodyFirst; k <= block.last; ++k) {
        const TextLine& line = lines[k];
        // A section row is a crossing line with one run that starts left of the first separator
        // (or of the right edge when there are no separators).
        const bool section = block.crossing[k - block.first] && line.runs.size() == 1 &&
                             line.runs.front()->x1 < bounds[1];
        rows.push_back({k, k, section ? RowPlan::kSection : RowPlan::kBody});
    }
    return JoinWrappedLines(rows, lines, bounds);
}

Table* BuildWhitespaceTable(const Block& block, const std::vector<TextLine>& lines,
                            const std::vector<int32_t>& separators)
{
    const std::vector<int32_t> bounds = ColumnBounds(block, lines, separators);
    const std::vector<RowPlan> rows = PlanRows(block, lines, bounds);
    // This is computed again here because PlanRows keeps its own copy internally.
    const std::vector<LineExtent> columnText = ColumnTextExtents(block, lines, bounds);
    const std::vector<int32_t> rowBounds = RowBounds(rows, lines);
    auto* table = new Table;
    // The table box spans the outer column bounds and the outer row bounds.
    table->gluesTouchingRuns = true;
    table->x1 = bounds.front();
    table->x2 = bounds.back();
    table->y1 = rowBounds.front();
    table->y2 = rowBounds.back();
    const std::size_t columns = bounds.size() - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::size_t> ends(columns);
        for (std::size_t c = 0; c < columns; ++c)
            ends[c] = rows[r].kind == RowPlan::kSection ? columns - 1 : c;
        if (rows[r].kind == RowPlan::kHeader)
            ends = HeaderCellEnds(rows[r], lines, bounds, columnText);
        // The loop jumps past each cell's last column. A cell runs from its start column's left
        // bound to the bound after its end column, between row r's two bounds.
        for (std::size_t c = 0; c < columns; c = ends[c] + 1)
            table->cells.push_back(new Cell{bounds[c], rowBounds[r], bounds[ends[c] + 1], rowBounds[r + 1], {}});
    }
    return table;
}

}  // namespace gridwise
