#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "table_types.h"

namespace gridwise {

// How a table was found: from its rules, from rules with sides added where
// the page draws none, or from the white space between its columns.
enum class TableKind { kRuled, kOpenSides, kWhiteSpace };

TableKind KindOf(const Table& table);

// A cell placed on the table's grid: the rows and columns it starts in and
// covers, and its text as the table writer joins it.
struct GridCell {
    const Cell* cell = nullptr;
    std::size_t row = 0;
    std::size_t column = 0;
    std::size_t rowSpan = 1;
    std::size_t columnSpan = 1;
    std::string text;
};

// The grid's rows and columns are the distinct top and bottom, left and
// right edges of the cells (edges within 3 points are one), so a cell that
// spans two columns of other rows covers both.
struct TableGrid {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<GridCell> cells;  // in the table's cell order
};

TableGrid GridOf(const Table& table);

// One list per row of the grid, one text per column: each cell's text in
// its first row and column, "" in the positions it covers and in those no
// cell holds. Two cells that start at one position share it, their texts
// joined by a blank, so that no text is lost.
std::vector<std::vector<std::string>> GridRows(const TableGrid& grid);

// Whether any cell of the table has text to write.
bool HasText(const TableGrid& grid);

}  // namespace gridwise
