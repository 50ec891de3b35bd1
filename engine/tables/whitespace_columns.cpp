/*
 * Places one separator in each column corridor of a block. Corridors come from the block itself
 * when its body has at most one line, and otherwise are searched again over the body lines alone.
 * A vertical hint that lies strictly inside a corridor and overlaps the block's height wins.
 * Otherwise WhitestPoint picks a spot by sweeping the sorted runs that intrude into the corridor.
 */
#include "whitespace_columns.h"

#include <algorithm>
#include <utility>

#include "compare.h"
#include "whitespace_areas.h"

namespace gridwise {

namespace {

// The middle of the widest stretch of the corridor that no run of the
// block covers (header runs often sit inside a body corridor), or the
// corridor's middle when runs cover all of it.
int32_t WhitestPoint(const Corridor& corridor, const Block& block, const std::vector<TextLine>& lines)
{
    // All lines from block.first are gathered, header lines included, so a separator avoids header
    // text as well as body text.
    std::vector<std::pair<int32_t, int32_t>> covered;
    for (std::size_t k = block.first; k <= block.last; ++k)
        for (const TextRecord* run : lines[k].runs)
            if (run->x1 < corridor.x2 && run->x2 > corridor.x1)
                covered.push_back({run->x1, run->x2});
    std::sort(covered.begin(), covered.end());
    int64_t widest = 0;
    int32_t at = Middle(corridor.x1, corridor.x2);
    int32_t free = corridor.x1;
    // The sentinel at the corridor's right edge makes the last stretch, from the rightmost covered
    // x to corridor.x2, take part in the comparison.
    covered.push_back({corridor.x2, corridor.x2});
    for (const auto& [x1, x2] : covered) {
        // The variable free is the furthest right edge covered so far, so overlapping runs give a
        // negative gap and are skipped. Example: corridor 100..200 with runs 90..120 and 150..160
        // gives gaps -10, 30 (middle 135) and 40 (middle 180), so the result is 180.
        if (int64_t(x1) - free > widest) {
            widest = int64_t(x1) - free;
            at = Middle(free, x1);
        }
        free = std::max(free, x2);
    }
    return at;
}

}  // namespace

std::vector<int32_t> ColumnSeparators(const Block& block, const std::vector<TextLine>& lines,
                                      const std::vector<Hint>& verticalHints, int64_t minGap)
{
    // True when the body starts at or after the last line, so there are too few body lines to
    // search for corridors of their own.
    const bool wholeBlock = block.bodyFirst >= block.last;
    const std::vector<Corridor> corridors =
        wholeBlock ? block.corridors : FindCorridors(lines, block.bodyFirst, block.last, minGap);
    const int32_t top = lines[block.first].top;
    const int32_t bottom = lines[block.last].bottom;
    std::vector<int32_t> separators;
    for (const Corridor& corridor : corridors) {
        int32_t at = WhitestPoint(corridor, block, lines);
        for (const Hint& hint : verticalHints) {
            const int32_t x = Middle(hint.x1, hint.x2);
            // Hints are tried in the given order and the first match is used. The hint must
            // overlap the whole block's span from the first line's top to the last line's bottom,
            // not only the body's span.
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
