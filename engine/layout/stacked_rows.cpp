#include "stacked_rows.h"

#include <algorithm>
#include <map>
#include <utility>

#include "cell_lines.h"
#include "compare.h"

namespace gridwise {

namespace {

// Line middles this close are level.
constexpr int32_t kLevelTolerance = 3;

// Whether every line of `shallow` is level with a line of `deep`.
bool LinesUp(const std::vector<int32_t>& shallow, const std::vector<int32_t>& deep)
{
    return std::all_of(shallow.begin(), shallow.end(), [&](int32_t y) {
        return std::any_of(deep.begin(), deep.end(), [&](int32_t other) { return CompareTol(y, other, kLevelTolerance) == 0; });
    });
}

}  // namespace

bool HoldsLinedUpStacks(const Table& table)
{
    // The cells of each ruled row, keyed by the row's top and bottom.
    std::map<std::pair<int32_t, int32_t>, std::vector<std::vector<int32_t>>> rows;
    std::size_t lines = 0;
    for (const Cell* cell : table.cells) {
        std::vector<int32_t> middles = CellLineMiddles(*cell);
        lines += middles.size();
        rows[{cell->y1, cell->y2}].push_back(std::move(middles));
    }
    std::size_t linedUp = 0;
    for (const auto& [band, stacks] : rows) {
        for (std::size_t a = 0; a < stacks.size(); ++a) {
            if (stacks[a].size() < kStackDepth)
                continue;
            const bool partnered = std::any_of(stacks.begin(), stacks.end(), [&](const std::vector<int32_t>& other) {
                if (&other == &stacks[a] || other.size() < kStackDepth)
                    return false;
                return other.size() <= stacks[a].size() ? LinesUp(other, stacks[a]) : LinesUp(stacks[a], other);
            });
            linedUp += partnered ? stacks[a].size() : 0;
        }
    }
    return linedUp * 2 > lines;
}

}  // namespace gridwise
