#include "whitespace_columns.h"

#include "compare.h"
#include "whitespace_areas.h"

namespace gridwise {

std::vector<int32_t> ColumnSeparators(const Block& block, const std::vector<TextLine>& lines,
                                      const std::vector<Hint>& verticalHints, int64_t minGap)
{
    const bool wholeBlock = block.bodyFirst >= block.last;
    const std::vector<Corridor> corridors =
        wholeBlock ? block.corridors : FindCorridors(lines, block.bodyFirst, block.last, minGap);
    const int32_t top = lines[block.first].top;
    const int32_t bottom = lines[block.last].bottom;
    std::vector<int32_t> separators;
    for (const Corridor& corridor : corridors) {
        int32_t at = Middle(corridor.x1, corridor.x2);
        for (const Hint& hint : verticalHints) {
            const int32_t x = Middle(hint.x1, hint.x2);
            if (x > corridor.x1 && x < corridor.x2 && hint.y1 < bottom && hint.y2 > top) {
                at = x;
                break;
            }
        }
        separators.push_back(at);
    }
    return separators;
}

}  // namespace gridwise
