#pragma once

#include <vector>

#include "table_types.h"

namespace gridwise {

struct WhitespaceFindings;

// Reading order of a page's text runs: lines 3 points deep, top to bottom,
// then left to right.
int CompareTextPos(const TextRecord* a, const TextRecord* b);

// Position code of (x, y) against the box; vertical tests first, edges
// count as inside.
int PointVsBox(int32_t x, int32_t y, int32_t bx1, int32_t by1, int32_t bx2, int32_t by2);
int TextVsTable(const TextRecord& text, const Table& table);
int TextVsCell(const TextRecord& text, const Cell& cell);

// Puts each text into the first cell of each table that holds its centre.
int PlaceTexts(const std::vector<Table*>& tables, const std::vector<TextRecord*>& texts);

// The whole detection on one page whose texts are already sorted with
// CompareTextPos: paths to lines, lines to tables, the sides of open
// tables when options.openFrames asks for them, cells, text placement;
// with options.whitespaceTables, then the tables laid out by white space,
// whose hints and weighed blocks go into whitespace when it is given.
// Returns the number of tables left without cells for having more grid
// nodes than the budget.
int DetectTables(PageRecord& page, const TableOptions& options = {}, WhitespaceFindings* whitespace = nullptr);

// Frees every table of the list with its cells and lines, then clears it.
// Cells do not own their texts, so no TextRecord is freed.
void ReleaseTables(std::vector<Table*>& tables);

}  // namespace gridwise
