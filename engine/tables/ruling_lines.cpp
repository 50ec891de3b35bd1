#include "ruling_lines.h"

#include <algorithm>
#include <cstdint>

#include "compare.h"
#include "list_sort.h"

namespace gridwise {

namespace {

// Above this size in both directions a path is a rectangle outline.
constexpr int32_t kThinLimit = 10;
// Thickness of the edges made from a rectangle outline.
constexpr int32_t kEdgeThickness = 4;
// Lines this close across their length are one row or column.
constexpr int32_t kLevelTolerance = 4;
// The largest gap along a row or column that still joins two pieces.
constexpr int32_t kJoinGap = 2;
// A joined line must be longer than this in at least one direction.
constexpr int32_t kShortestLine = 3;

// Coordinates come from arbitrary documents: sums and differences are
// taken in 64 bits and held at the ends of the 32-bit range.
int32_t Saturate(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

RulingLine* NewLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    return new RulingLine{Saturate(x1), Saturate(y1), Saturate(x2), Saturate(y2)};
}

bool LongEnough(const RulingLine& line)
{
    return CompareTol(Saturate(int64_t(line.y2) - line.y1), 0, kShortestLine) != 0 ||
           CompareTol(Saturate(int64_t(line.x2) - line.x1), 0, kShortestLine) != 0;
}

// The axis a line runs along, so that one join serves both kinds.
struct Along {
    int32_t RulingLine::*start;
    int32_t RulingLine::*end;
    int32_t RulingLine::*acrossStart;
    int32_t RulingLine::*acrossEnd;
};

void MergeLines(std::vector<RulingLine*>& lines, const Along& along)
{
    std::vector<RulingLine*> joined;
    std::size_t runStart = 0;
    int32_t furthestEnd = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RulingLine& a = *lines[i];
        furthestEnd = i == runStart ? a.*along.end : std::max(furthestEnd, a.*along.end);
        bool closes = i + 1 == lines.size();
        if (!closes) {
            const RulingLine& b = *lines[i + 1];
            closes = CompareTol(a.*along.acrossStart, b.*along.acrossStart, kLevelTolerance) != 0 ||
                     CompareTol(a.*along.acrossEnd, b.*along.acrossEnd, kLevelTolerance) != 0 ||
                     int64_t(furthestEnd) < int64_t(b.*along.start) - kJoinGap;
        }
        if (!closes)
            continue;
        RulingLine line = *lines[runStart];
        line.*along.end = furthestEnd;
        if (LongEnough(line))
            joined.push_back(NewLine(line.x1, line.y1, line.x2, line.y2));
        runStart = i + 1;
    }
    for (RulingLine* line : lines)
        delete line;
    lines = std::move(joined);
}

}  // namespace

int SplitPaths(const std::vector<PathRecord*>& paths, std::vector<RulingLine*>& verticals,
               std::vector<RulingLine*>& horizontals)
{
    for (const PathRecord* path : paths) {
        if (path->paint == 0)
            continue;
        const int64_t w = int64_t(path->x2) - path->x1;
        const int64_t h = int64_t(path->y2) - path->y1;
        const bool vertical = h > w;
        if (std::min(w, h) <= kThinLimit) {
            (vertical ? verticals : horizontals)
                .push_back(NewLine(path->x1, path->y1, path->x2, path->y2));
            continue;
        }
        verticals.push_back(NewLine(path->x1, path->y1, path->x1 + kEdgeThickness, path->y2));
        horizontals.push_back(NewLine(path->x1, path->y1, path->x2, path->y1 + kEdgeThickness));
        verticals.push_back(NewLine(path->x2 - kEdgeThickness, path->y1, path->x2, path->y2));
        horizontals.push_back(NewLine(path->x1, path->y2 - kEdgeThickness, path->x2, path->y2));
    }
    SortList(verticals, CompareVLines);
    SortList(horizontals, CompareHLines);
    return 0;
}

int CompareVLines(const RulingLine* a, const RulingLine* b)
{
    if (const int c = CompareTol(a->x1, b->x1, kLevelTolerance))
        return c;
    if (const int c = CompareExact(a->y1, b->y1))
        return c;
    return CompareExact(a->y2, b->y2);
}

int CompareHLines(const RulingLine* a, const RulingLine* b)
{
    if (const int c = CompareTol(a->y1, b->y1, kLevelTolerance))
        return c;
    if (const int c = CompareExact(a->x1, b->x1))
        return c;
    return CompareExact(a->x2, b->x2);
}

int MergeVLines(std::vector<RulingLine*>& verticals)
{
    MergeLines(verticals, {&RulingLine::y1, &RulingLine::y2, &RulingLine::x1, &RulingLine::x2});
    return 0;
}

int MergeHLines(std::vector<RulingLine*>& horizontals)
{
    MergeLines(horizontals, {&RulingLine::x1, &RulingLine::x2, &RulingLine::y1, &RulingLine::y2});
    return 0;
}

}  // namespace gridwise
