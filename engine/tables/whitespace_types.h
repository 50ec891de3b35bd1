#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table_types.h"

namespace gridwise {

// A box on the page, (x1, y1) upper-left to (x2, y2) lower-right.
struct Rect {
    int32_t x1, y1, x2, y2;
};

// A thin painted stroke outside every ruled table. Horizontal ones mark
// where a white-space table starts, where its header ends and where it
// stops; vertical ones mark column separators. They never make a grid.
using Hint = Rect;

struct Hints {
    std::vector<Hint> horizontals;  // top to bottom
    std::vector<Hint> verticals;
};

// What the white-space search works on: the runs outside ruled tables and
// the hints.
struct Candidates {
    std::vector<TextRecord*> runs;
    Hints hints;
    // Boxes of the ruled tables that bound the search; no white-space table
    // may reach into the rows they take.
    std::vector<Rect> ruledBoxes;
    // Ruled tables that give way to a white-space table found over them.
    std::vector<Table*> weakTables;
};

// Runs that share a text line, left to right, with the union of their
// boxes.
struct TextLine {
    std::vector<TextRecord*> runs;
    int32_t left, top, right, bottom;
};

// Where the text of some lines starts and ends across.
struct LineExtent {
    int32_t left, right;
};

// An x-interval that is white in most lines of a block.
struct Corridor {
    int32_t x1, x2;
};

// A run of consecutive lines (first..last, indices into the page's lines)
// that may be a table. Lines from bodyFirst on are body rows, those above
// are header lines.
struct Block {
    std::size_t first = 0, last = 0;
    std::size_t bodyFirst = 0;
    bool bracketed = false;  // hints of similar extent above and below it
    std::vector<Corridor> corridors;
    // Per line of the block: it crosses a corridor (a title, a spanning
    // header, a section row).
    std::vector<bool> crossing;
};

}  // namespace gridwise
