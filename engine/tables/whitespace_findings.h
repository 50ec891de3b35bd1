#pragma once

#include <vector>

#include "whitespace_rejection.h"
#include "whitespace_types.h"

namespace gridwise {

// One block the white-space search weighed: the box of its lines, its
// corridors (x-intervals white down the block) and why it is not a table,
// or Rejection::kNone when it became one.
struct WhitespaceBlock {
    Rect area;
    std::vector<Corridor> corridors;
    Rejection rejection = Rejection::kNone;
};

// What the white-space search found on a page, kept only for drawing it:
// the strokes it took as hints, every block it weighed (top to bottom),
// the gutters it cut the page at and the regions it searched apart.
struct WhitespaceFindings {
    Hints hints;
    std::vector<WhitespaceBlock> blocks;
    std::vector<Rect> gutters;
    std::vector<Rect> regions;
};

}  // namespace gridwise
