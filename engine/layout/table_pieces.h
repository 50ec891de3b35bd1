#pragma once

#include <vector>

#include "table_types.h"

namespace gridwise {

// One piece of a page's output: a table's rows, or the free texts
// first..last of TablePieces::freeTexts.
struct OutputPiece {
    const Table* table = nullptr;
    std::size_t first = 0, last = 0;
};

// The page's texts cut into pieces so that every table with cells is
// written as rows: each table's rows where its first text comes in reading
// order, the free texts around it (above, beside, below) before or after
// it as they come, each text once. A text belongs to the smallest table
// whose cells hold it or a piece of it (a table set in a cell of another
// is its own).
struct TablePieces {
    std::vector<TextRecord*> freeTexts;
    std::vector<OutputPiece> pieces;
};
TablePieces CutIntoPieces(const std::vector<TextRecord*>& texts, const std::vector<Table*>& tables);

}  // namespace gridwise
