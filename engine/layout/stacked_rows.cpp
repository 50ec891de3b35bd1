#include "stacked_rows.h"

#include <algorithm>
#include <cstdlib>

#include "cell_lines.h"
#include "compare.h"

namespace gridwise {

namespace {

// Line middles this close are level.
constexpr int32_t kLevelTolerance = 3;
// Texts of one line this many of their heights apart stand in columns.
constexpr int64_t kApartHeights = 2;

bool Beside(const Cell& a, const Cell& b)
{
    return &a != &b && a.y1 < b.y2 && b.y1 < a.y2;
}

// How many of the lines are level with one of the others.
std::size_t LevelLines(const std::vector<int32_t>& lines, const std::vector<int32_t>& others)
{
    return std::size_t(std::count_if(lines.begin(), lines.end(), [&](int32_t y) {
        return std::any_of(others.begin(), others.end(), [&](int32_t other) { return CompareTol(y, other, kLevelTolerance) == 0; });
    }));
}

// How many lines of the cell hold texts set apart by kApartHeights of
// their height or more: columns inside one ruled cell.
std::size_t LinesSetApart(const Cell& cell)
{
    std::size_t lines = 0;
    bool apart = false;
    const TextRecord* previous = nullptr;
    for (const TextRecord* text : cell.texts) {
        const bool sameLine =
            previous && CompareTol(Middle(text->y1, text->y2), Middle(previous->y1, previous->y2), kLevelTolerance) <= 0;
        if (!sameLine) {
            lines += apart;
            apart = false;
        } else {
            const int64_t height = std::abs(int64_t(text->y2) - text->y1);
            apart = apart || int64_t(text->x1) - previous->x2 >= height * kApartHeights;
        }
        previous = text;
    }
    return lines + apart;
}

}  // namespace

bool HoldsLinedUpStacks(const Table& table)
{
    std::vector<std::vector<int32_t>> middles;
    std::size_t lines = 0;
    for (const Cell* cell : table.cells) {
        middles.push_back(CellLineMiddles(*cell));
        lines += middles.back().size();
    }
    // The cells of stacked rows: each stack that lines up, and the cells
    // beside it.
    std::vector<bool> stackedRow(table.cells.size(), false);
    for (std::size_t c = 0; c < table.cells.size(); ++c) {
        if (middles[c].size() < kStackDepth)
            continue;
        std::vector<int32_t> beside;
        for (std::size_t o = 0; o < table.cells.size(); ++o)
            if (Beside(*table.cells[c], *table.cells[o]))
                beside.insert(beside.end(), middles[o].begin(), middles[o].end());
        const std::size_t linedUp = std::max(LevelLines(middles[c], beside), LinesSetApart(*table.cells[c]));
        if (linedUp * 5 < middles[c].size() * kLinedUpFifths)
            continue;
        stackedRow[c] = true;
        for (std::size_t o = 0; o < table.cells.size(); ++o)
            stackedRow[o] = stackedRow[o] || Beside(*table.cells[c], *table.cells[o]);
    }
    std::size_t linedUp = 0;
    for (std::size_t c = 0; c < table.cells.size(); ++c)
        linedUp += stackedRow[c] ? middles[c].size() : 0;
    return linedUp * 2 > lines;
}

}  // namespace gridwise
