#include "cell_lines.h"

#include "compare.h"

namespace gridwise {

namespace {

// Texts whose middles lie this close share a line.
constexpr int32_t kLevelTolerance = 3;

}  // namespace

std::vector<int32_t> CellLineMiddles(const Cell& cell)
{
    std::vector<int32_t> middles;
    int32_t previous = 0;
    for (const TextRecord* text : cell.texts) {
        const int32_t y = Middle(text->y1, text->y2);
        if (middles.empty() || CompareTol(y, previous, kLevelTolerance) > 0)
            middles.push_back(y);
        previous = y;
    }
    return middles;
}

}  // namespace gridwise
