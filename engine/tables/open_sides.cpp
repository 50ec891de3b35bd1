#include "open_sides.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace gridwise {

namespace {

// A horizontal overhangs when it reaches more than this past the outermost
// vertical.
constexpr int64_t kOverhang = 6;
// Ends within this of the furthest one make one side; the added line is
// this wide.
constexpr int64_t kSideWidth = 3;
// A side needs at least this many horizontals ending at it.
constexpr std::size_t kLeastSideRules = 2;

enum class Side { kLeft, kRight };

// How far a line reaches outward on a side: larger is further out. Taken in
// 64 bits so that the left side can negate any coordinate.
int64_t Reach(const RulingLine& line, Side side)
{
    return side == Side::kLeft ? -int64_t(line.x1) : int64_t(line.x2);
}

// The coordinate on the page of a reach on a side.
int32_t PageX(int64_t reach, Side side)
{
    return int32_t(side == Side::kLeft ? -reach : reach);
}

// Whether a horizontal reaches past `edge`, the reach of the outermost
// vertical, by more than the overhang.
bool Overhangs(const RulingLine& line, int64_t edge, Side side)
{
    return Reach(line, side) > edge + kOverhang;
}

// The side line the overhanging horizontals ask for, or nullptr when
// fewer than two of them end together.
RulingLine* SideLine(const std::vector<RulingLine*>& horizontals, int64_t edge, Side side)
{
    std::size_t overhanging = 0;
    int64_t furthest = std::numeric_limits<int64_t>::min();
    for (const RulingLine* line : horizontals) {
        if (Overhangs(*line, edge, side)) {
            ++overhanging;
            furthest = std::max(furthest, Reach(*line, side));
        }
    }
    if (overhanging < kLeastSideRules)
        return nullptr;
    std::size_t kept = 0;
    int32_t top = std::numeric_limits<int32_t>::max();
    int32_t bottom = std::numeric_limits<int32_t>::min();
    for (const RulingLine* line : horizontals) {
        if (Overhangs(*line, edge, side) && Reach(*line, side) >= furthest - kSideWidth) {
            ++kept;
            top = std::min(top, line->y1);
            bottom = std::max(bottom, line->y2);
        }
    }
    if (kept < kLeastSideRules)
        return nullptr;
    const int32_t outer = PageX(furthest, side);
    const int32_t inner = PageX(furthest - kSideWidth, side);
    return new RulingLine{std::min(outer, inner), top, std::max(outer, inner), bottom, true};
}

void CloseTableSides(Table& table)
{
    if (table.verticals.empty() || table.horizontals.size() < kLeastSideRules)
        return;
    int64_t leftEdge = std::numeric_limits<int64_t>::min();
    int64_t rightEdge = std::numeric_limits<int64_t>::min();
    for (const RulingLine* line : table.verticals) {
        leftEdge = std::max(leftEdge, Reach(*line, Side::kLeft));
        rightEdge = std::max(rightEdge, Reach(*line, Side::kRight));
    }
    RulingLine* left = SideLine(table.horizontals, leftEdge, Side::kLeft);
    RulingLine* right = SideLine(table.horizontals, rightEdge, Side::kRight);
    for (RulingLine* line : {left, right}) {
        if (line)
            table.verticals.push_back(line);
    }
}

}  // namespace

void CloseOpenSides(const std::vector<Table*>& tables)
{
    for (Table* table : tables)
        CloseTableSides(*table);
}

bool HasAddedSide(const Table& table)
{
    return std::any_of(table.verticals.begin(), table.verticals.end(),
                       [](const RulingLine* line) { return line->addedSide; });
}

}  // namespace gridwise
