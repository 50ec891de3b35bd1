#include "whitespace_candidates.h"

#include <algorithm>

#include "compare.h"
#include "detect_tables.h"

namespace gridwise {

namespace {

bool InAnyBox(int32_t x, int32_t y, const std::vector<Hint>& boxes)
{
    return std::any_of(boxes.begin(), boxes.end(), [&](const Hint& box) {
        return PointVsBox(x, y, box.x1, box.y1, box.x2, box.y2) == kInside;
    });
}

}  // namespace

Candidates FindCandidates(const PageRecord& page)
{
    Candidates found;
    for (const Table* table : page.tables->items)
        if (!table->cells.empty())
            found.ruledBoxes.push_back({table->x1, table->y1, table->x2, table->y2});

    for (TextRecord* text : page.texts->items) {
        const int32_t x = Middle(text->x1, text->x2);
        const int32_t y = Middle(text->y1, text->y2);
        if (!InAnyBox(x, y, found.ruledBoxes))
            found.runs.push_back(text);
    }

    for (const PathRecord* path : page.paths->items) {
        if (path->paint == 0)
            continue;
        const int64_t w = int64_t(path->x2) - path->x1;
        const int64_t h = int64_t(path->y2) - path->y1;
        if (std::min(w, h) < 0 || std::min(w, h) > kHintMaxThickness || std::max(w, h) < kHintMinLength)
            continue;
        if (InAnyBox(Middle(path->x1, path->x2), Middle(path->y1, path->y2), found.ruledBoxes))
            continue;
        (w >= h ? found.hints.horizontals : found.hints.verticals)
            .push_back({path->x1, path->y1, path->x2, path->y2});
    }
    const auto byTop = [](const Hint& a, const Hint& b) { return a.y1 < b.y1 || (a.y1 == b.y1 && a.x1 < b.x1); };
    std::sort(found.hints.horizontals.begin(), found.hints.horizontals.end(), byTop);
    std::sort(found.hints.verticals.begin(), found.hints.verticals.end(), byTop);
    return found;
}

}  // namespace gridwise
