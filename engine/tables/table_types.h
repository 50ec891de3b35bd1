#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gridwise/records.h"

namespace gridwise {

// An axis-parallel ruling line; which list holds it says whether it is
// vertical or horizontal. addedSide marks a side line the page does not
// draw, given to a table with open sides.
struct RulingLine {
    int32_t x1, y1, x2, y2;
    bool addedSide = false;
};

// A crossing of a vertical and a horizontal line of one table; h and v are
// the indices of those lines in the table's sorted line lists.
struct GridNode {
    int32_t x, y;
    int32_t h, v;
};

// A cell runs between grid nodes (the middles of its lines). Its texts
// point into the page's text list, which owns them.
struct Cell {
    int32_t x1, y1, x2, y2;
    std::vector<TextRecord*> texts;
};

// A part of one of the page's runs, with a text and a box of its own.
struct RunPiece {
    std::string text;
    TextRecord record;
    // The page's run it was cut from.
    const TextRecord* run = nullptr;
};

// A connected group of ruling lines. It owns its lines and cells; the box
// is set only once the table has cells.
struct Table {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::vector<RulingLine*> verticals;
    std::vector<RulingLine*> horizontals;
    std::vector<Cell*> cells;
    // Set on tables found by white space: in a cell, runs of one line that
    // touch are pieces of one word and are written without a blank.
    bool gluesTouchingRuns = false;
    // Pieces of the page's runs that its cells hold (found by white space:
    // fixed-width text cut at its columns); the table owns them.
    std::vector<std::unique_ptr<RunPiece>> runPieces;
    // The page's runs inside its box that no cell takes because they hold
    // only leader dots or a rule drawn with characters: they are part of
    // the table, written as nothing.
    std::vector<const TextRecord*> leftOutRuns;
};

// How a batch asks tables to be found; the defaults find ruled tables from
// their ruling lines alone.
struct TableOptions {
    bool openFrames = false;        // give a table without outer side rules its sides
    bool whitespaceTables = false;  // also find tables laid out by white space
};

// Position codes of a point (a text's centre) against a box.
enum Position : int {
    kAbove = -2,
    kLeftOf = -1,
    kInside = 0,
    kRightOf = 1,
    kBelow = 2,
};

}  // namespace gridwise

// The lists that hang on a PageRecord. They never own what they point to;
// the page release frees the items first.
struct GwTextList {
    std::vector<TextRecord*> items;
};
struct GwPathList {
    std::vector<PathRecord*> items;
};
struct GwImageList {
    std::vector<ImageRecord*> items;
};
struct GwTableList {
    std::vector<gridwise::Table*> items;
};
