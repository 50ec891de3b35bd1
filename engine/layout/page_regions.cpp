/*
 * Splits a page into text columns by cutting regions at white gutters until none is left.
 * ReadPageLayout keeps a stack of pending regions, starting with the whole page box. Each region
 * taken off the stack either has a tallest gutter, which is recorded and cuts it through
 * CutAtGutter into up to four parts that go back on the stack, or has none and becomes a final
 * region. BoxOfLines gives the height of a run of lines for the gutter boxes.
 */
#include "page_regions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "compare.h"
#include "text_gutters.h"

namespace gridwise {

std::array<Region, 4> CutAtGutter(const Region& region, const Rect& gutter)
{
    const Rect& area = region.area;
    const int32_t middle = Middle(gutter.x1, gutter.x2);
    std::array<Region, 4> parts{Region{{area.x1, area.y1, area.x2, gutter.y1}, {}},
                                Region{{area.x1, gutter.y1, middle, gutter.y2}, {}},
                                Region{{middle, gutter.y1, area.x2, gutter.y2}, {}},
                                Region{{area.x1, gutter.y2, area.x2, area.y2}, {}}};
    for (TextRecord* run : region.runs) {
        const int32_t y = Middle(run->y1, run->y2);
        RegionPart part = kPartBelow;
        // The tests are < top and <= bottom, so a run centred exactly on the gutter's top or
        // bottom counts as beside it.
        if (y < gutter.y1)
            part = kPartAbove;
        else if (y <= gutter.y2)
            part = Middle(run->x1, run->x2) < middle ? kPartLeft : kPartRight;
        parts[part].runs.push_back(run);
    }
    return parts;
}

Rect BoxOfLines(const std::vector<TextLine>& lines, std::size_t first, std::size_t last)
{
    Rect box{lines[first].left, lines[first].top, lines[first].right, lines[first].bottom};
    for (std::size_t k = first + 1; k <= last; ++k) {
        box.x1 = std::min(box.x1, lines[k].left);
        box.y1 = std::min(box.y1, lines[k].top);
        box.x2 = std::max(box.x2, lines[k].right);
        box.y2 = std::max(box.y2, lines[k].bottom);
    }
    return box;
}

PageLayout ReadPageLayout(const std::vector<TextRecord*>& runs, const PageRecord& page)
{
    // Text y runs down from the top of the page box.
    const auto height = int32_t(std::min<int64_t>(std::abs(int64_t(page.boxTop) - page.boxBottom), INT32_MAX));
    PageLayout layout;
    // The height is clamped to INT32_MAX so that even a huge page box fits the int32 area.
    std::vector<Region> pending{Region{{page.boxLeft, 0, page.boxRight, height}, runs}};
    while (!pending.empty()) {
        // Taking from the back cuts depth first: the part pushed last, below the gutter, is cut
        // before the parts above it, and regions are stored in that order.
        Region region = std::move(pending.back());
        pending.pop_back();
        const std::optional<Rect> gutter = TallestGutter(region.runs);
        if (!gutter) {
            layout.regions.push_back(std::move(region));
            continue;
        }
        layout.gutters.push_back(*gutter);
        // Text lies on both sides of a gutter, so every part is smaller
        // than the region and the cutting ends.
        for (Region& part : CutAtGutter(region, *gutter))
            if (!part.runs.empty())
                pending.push_back(std::move(part));
    }
    return layout;
}

}  // namespace gridwise
