#pragma once

#include <array>
#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// A part of the page the white-space search works in alone: its area and
// the runs whose centres lie in it, in the page's text order.
struct Region {
    Rect area;
    std::vector<TextRecord*> runs;
};

// Where a gutter cuts a region: above it, left and right of it (at its
// height), below it.
enum RegionPart { kPartAbove, kPartLeft, kPartRight, kPartBelow };

// Cuts the region at the gutter, a white strip down through some of its
// lines: runs whose centres lie above the gutter's top or below its bottom
// go above or below it, the others left or right of its middle. The parts'
// areas tile the region's.
std::array<Region, 4> CutAtGutter(const Region& region, const Rect& gutter);

// The box of lines first..last: their text across, the top of the highest
// to the bottom of the lowest.
Rect BoxOfLines(const std::vector<TextLine>& lines, std::size_t first, std::size_t last);

// The page's text columns: starting from the whole page, each region is
// cut at its tallest gutter (see TallestGutter) until none has one. The
// regions come with the runs in them; the gutters as found.
struct PageLayout {
    std::vector<Region> regions;
    std::vector<Rect> gutters;
};
PageLayout ReadPageLayout(const std::vector<TextRecord*>& runs, const PageRecord& page);

}  // namespace gridwise
