#include "side_by_side.h"

#include <algorithm>

#include "page_regions.h"

namespace gridwise {

namespace {

int64_t Width(const Corridor& corridor)
{
    return int64_t(corridor.x2) - corridor.x1;
}

}  // namespace

std::optional<Rect> SideBySideGutter(const Block& block, const std::vector<TextLine>& lines)
{
    const std::vector<Corridor>& corridors = block.corridors;
    if (corridors.size() < 3)
        return std::nullopt;
    const auto widest = std::max_element(corridors.begin(), corridors.end(),
                                         [](const Corridor& a, const Corridor& b) { return Width(a) < Width(b); });
    // As many columns on each side: one list set in two halves, or two
    // tables of one kind.
    if (widest - corridors.begin() != corridors.end() - (widest + 1))
        return std::nullopt;
    for (auto other = corridors.begin(); other != corridors.end(); ++other)
        if (other != widest && Width(*other) * kSideBySideFactor > Width(*widest))
            return std::nullopt;
    const Rect box = BoxOfLines(lines, block.first, block.last);
    return Rect{widest->x1, box.y1, widest->x2, box.y2};
}

}  // namespace gridwise
