#include "table_grid.h"

#include <algorithm>

#include "compare.h"
#include "table_writer.h"

namespace gridwise {

namespace {

// Cell edges this close are one grid line, as the table writer's rows are.
constexpr int32_t kEdgeTolerance = 3;

// The distinct edges, ascending; an edge within the tolerance of the one
// before it joins it.
std::vector<int32_t> GridLines(std::vector<int32_t> edges)
{
    std::sort(edges.begin(), edges.end());
    std::vector<int32_t> lines;
    for (const int32_t edge : edges)
        if (lines.empty() || CompareTol(edge, lines.back(), kEdgeTolerance) == 1)
            lines.push_back(edge);
    return lines;
}

// The index of the grid line that an edge joined.
std::size_t LineOf(const std::vector<int32_t>& lines, int32_t edge)
{
    // In 64 bits: an edge may lie anywhere in the 32-bit range.
    const auto above = std::upper_bound(lines.begin(), lines.end(), int64_t(edge) + kEdgeTolerance);
    return above == lines.begin() ? 0 : std::size_t(above - lines.begin()) - 1;
}

// How many grid rows or columns lie between two edges: at least one.
std::size_t Span(const std::vector<int32_t>& lines, int32_t from, int32_t to)
{
    const std::size_t first = LineOf(lines, from);
    const std::size_t last = LineOf(lines, to);
    return last > first ? last - first : 1;
}

}  // namespace

TableKind KindOf(const Table& table)
{
    if (table.gluesTouchingRuns)
        return TableKind::kWhiteSpace;
    const auto added = [](const RulingLine* line) { return line->addedSide; };
    return std::any_of(table.verticals.begin(), table.verticals.end(), added) ? TableKind::kOpenSides
                                                                              : TableKind::kRuled;
}

TableGrid GridOf(const Table& table)
{
    std::vector<int32_t> xs, ys;
    for (const Cell* cell : table.cells) {
        xs.insert(xs.end(), {cell->x1, cell->x2});
        ys.insert(ys.end(), {cell->y1, cell->y2});
    }
    const std::vector<int32_t> columns = GridLines(std::move(xs));
    const std::vector<int32_t> rows = GridLines(std::move(ys));
    TableGrid grid;
    for (const Cell* cell : table.cells) {
        GridCell placed{cell, LineOf(rows, cell->y1), LineOf(columns, cell->x1), Span(rows, cell->y1, cell->y2),
                        Span(columns, cell->x1, cell->x2), CellText(*cell, table.gluesTouchingRuns)};
        grid.rows = std::max(grid.rows, placed.row + placed.rowSpan);
        grid.columns = std::max(grid.columns, placed.column + placed.columnSpan);
        grid.cells.push_back(std::move(placed));
    }
    return grid;
}

std::vector<std::vector<std::string>> GridRows(const TableGrid& grid)
{
    std::vector<std::vector<std::string>> rows(grid.rows, std::vector<std::string>(grid.columns));
    for (const GridCell& cell : grid.cells) {
        if (cell.text.empty())
            continue;
        std::string& field = rows[cell.row][cell.column];
        field += field.empty() ? cell.text : " " + cell.text;
    }
    return rows;
}

bool HasText(const TableGrid& grid)
{
    return std::any_of(grid.cells.begin(), grid.cells.end(), [](const GridCell& cell) { return !cell.text.empty(); });
}

}  // namespace gridwise
