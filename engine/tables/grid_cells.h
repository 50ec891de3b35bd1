#pragma once

#include <cstddef>
#include <vector>

#include "table_types.h"

namespace gridwise {

// Comparators reading the first two fields of a line (x1, y1) or a node
// (x, y): rows 3 points deep then left to right, or columns 3 points wide
// then top to bottom.
int CompareByRow(const RulingLine* a, const RulingLine* b);
int CompareByRow(const GridNode* a, const GridNode* b);
int CompareByCol(const RulingLine* a, const RulingLine* b);
int CompareByCol(const GridNode* a, const GridNode* b);

// The crossings of a table's vertical and horizontal lines, each at the
// middle of the overlap of the two lines' boxes, in the order of the
// vertical lines and, for each, of the horizontal lines.
std::vector<GridNode> FindNodes(const Table& table);

// The grid nodes of one table in the two orders the corner search walks,
// with each node's position in both orders at hand.
class NodeOrders {
public:
    // Nodes in the order the crossings were found: vertical line by vertical
    // line, each top to bottom by horizontal line index.
    explicit NodeOrders(std::vector<GridNode> nodes);
    NodeOrders(const NodeOrders&) = delete;
    NodeOrders& operator=(const NodeOrders&) = delete;

    const std::vector<const GridNode*>& Rows() const { return rows_; }
    const std::vector<const GridNode*>& Cols() const { return cols_; }
    std::size_t RowPosition(const GridNode* node) const { return rowPos_[Index(node)]; }
    std::size_t ColPosition(const GridNode* node) const { return colPos_[Index(node)]; }
    // The crossing of vertical line v and horizontal line h, if any.
    const GridNode* At(int32_t v, int32_t h) const;

private:
    std::size_t Index(const GridNode* node) const { return std::size_t(node - nodes_.data()); }

    std::vector<GridNode> nodes_;
    std::vector<const GridNode*> rows_;
    std::vector<const GridNode*> cols_;
    std::vector<std::size_t> rowPos_;
    std::vector<std::size_t> colPos_;
};

// Whether top-left p, top-right q, bottom-left r and bottom-right s bound a
// cell: bottom corners level within 3 and on one horizontal line, left and
// right corners each on one vertical line, top corners on one horizontal.
bool CornersMatch(const GridNode& p, const GridNode& q, const GridNode& r, const GridNode& s);

// The bottom-right corner of the cell whose top-left corner is p: the
// nearest top-right corner first, for it the nearest bottom-right, for that
// the nearest bottom-left. nullptr when p starts no cell.
const GridNode* FindCellCorner(const NodeOrders& orders, const GridNode* p);

// For every table: sorts its lines, finds the crossings, makes its cells in
// row order and sets the table box from them. Returns 0.
int BuildCells(std::vector<Table*>& tables);

}  // namespace gridwise
