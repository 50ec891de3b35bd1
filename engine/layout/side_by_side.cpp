#include "side_by_side.h"

#include <algorithm>
#include <string_view>

#include "page_regions.h"
#include "run_text.h"
#include "whitespace_areas.h"

namespace gridwise {

namespace {

int64_t Width(const Corridor& corridor)
{
    return int64_t(corridor.x2) - corridor.x1;
}

// Whether the corridor is at least kSideBySideFactor times as wide as
// every other corridor of the block.
bool Widest(const std::vector<Corridor>& corridors, std::size_t gutter)
{
    for (std::size_t c = 0; c < corridors.size(); ++c)
        if (c != gutter && Width(corridors[c]) * kSideBySideFactor > Width(corridors[gutter]))
            return false;
    return true;
}

// Whether the line's texts left of the corridor are those right of it,
// two or more of them (the same head over two tables).
bool RepeatsHead(const TextLine& line, const Corridor& corridor)
{
    std::vector<std::string_view> left, right;
    for (const TextRecord* run : line.runs) {
        if (LeftOfCorridor(*run, corridor))
            left.push_back(TextOf(*run));
        else if (RightOfCorridor(*run, corridor))
            right.push_back(TextOf(*run));
        else
            return false;
    }
    return left.size() >= 2 && left == right;
}

}  // namespace

std::optional<Rect> SideBySideGutter(const Block& block, const std::vector<TextLine>& lines)
{
    const std::vector<Corridor>& corridors = block.corridors;
    // As many columns on each side: the middle corridor of an odd number.
    if (corridors.size() < 3 || corridors.size() % 2 == 0)
        return std::nullopt;
    const std::size_t middle = corridors.size() / 2;
    if (!Widest(corridors, middle) && !RepeatsHead(lines[block.first], corridors[middle]))
        return std::nullopt;
    const Rect box = BoxOfLines(lines, block.first, block.last);
    return Rect{corridors[middle].x1, box.y1, corridors[middle].x2, box.y2};
}

}  // namespace gridwise
