#include "chart_grids.h"

#include <algorithm>
#include <cstdlib>

#include "compare.h"

namespace gridwise {

namespace {

// Labels line up when their near edges (or, under the grid, their middles'
// heights) lie this close.
constexpr int32_t kLabelAlignTolerance = 4;
// A label lies at most this many of its own heights from the grid.
constexpr int64_t kLabelReachHeights = 3;

int64_t HeightOf(const TextRecord& text)
{
    return std::abs(int64_t(text.y2) - text.y1);
}

// The most values of the list that lie within the tolerance of one of
// them.
std::size_t MostLinedUp(const std::vector<int32_t>& values)
{
    std::size_t most = 0;
    for (const int32_t value : values)
        most = std::max(most, std::size_t(std::count_if(values.begin(), values.end(), [&](int32_t other) {
                             return CompareTol(other, value, kLabelAlignTolerance) == 0;
                         })));
    return most;
}

}  // namespace

bool IsChartGrid(const Table& table, const std::vector<TextRecord*>& texts)
{
    const std::size_t cells = table.cells.size();
    const std::size_t filled = std::size_t(
        std::count_if(table.cells.begin(), table.cells.end(), [](const Cell* cell) { return !cell->texts.empty(); }));
    if (cells < kChartMinCells || filled * 10 > cells * kChartFilledTenths)
        return false;
    std::vector<int32_t> leftEnds, bottomLevels;
    for (const TextRecord* text : texts) {
        const int64_t reach = HeightOf(*text) * kLabelReachHeights;
        const int32_t x = Middle(text->x1, text->x2);
        const int32_t y = Middle(text->y1, text->y2);
        if (y >= table.y1 && y <= table.y2 && text->x2 <= table.x1 && int64_t(table.x1) - text->x2 <= reach)
            leftEnds.push_back(text->x2);
        if (x >= table.x1 && x <= table.x2 && text->y1 >= table.y2 && int64_t(text->y1) - table.y2 <= reach)
            bottomLevels.push_back(y);
    }
    return MostLinedUp(leftEnds) >= kChartMinLabels || MostLinedUp(bottomLevels) >= kChartMinLabels;
}

void DropChartGrids(const std::vector<Table*>& tables, const std::vector<TextRecord*>& texts)
{
    for (Table* table : tables) {
        if (table->cells.empty() || !IsChartGrid(*table, texts))
            continue;
        for (Cell* cell : table->cells)
            delete cell;
        table->cells.clear();
    }
}

}  // namespace gridwise
