#pragma once

#include <cstddef>
#include <span>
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
// vertical lines and, for each, of the horizontal lines. Stops and returns
// false as soon as there are more than `budget`.
bool FindNodes(const Table& table, std::size_t budget, std::vector<GridNode>& nodes);

// The grid nodes of one table in the two orders the corner search walks.
// For a node it hands out the following nodes of the node's own lines
// only, so that a search passes over no node of another line.
class NodeOrders {
public:
    // Nodes in the order the crossings were found: vertical line by vertical
    // line, each top to bottom by horizontal line index.
    explicit NodeOrders(std::vector<GridNode> nodes);
    NodeOrders(const NodeOrders&) = delete;
    NodeOrders& operator=(const NodeOrders&) = delete;

    const std::vector<const GridNode*>& Rows() const { return rows_; }
    const std::vector<const GridNode*>& Cols() const { return cols_; }
    // The positions in Rows() of the nodes on the node's horizontal line
    // that follow it before its row ends (at the first node, counted from
    // it, more than 3 points above or below it), ascending.
    std::span<const std::size_t> RightInRow(const GridNode* node) const;
    // The same in Cols() for the node's vertical line and its column.
    std::span<const std::size_t> BelowInColumn(const GridNode* node) const;
    // One more than the highest horizontal line index of any node.
    std::size_t HorizontalCount() const { return byHorizontal_.starts.size() - 1; }

    // The positions in one order of the nodes of each line, line by line.
    struct LineRuns {
        // Line l's positions, ascending, run from starts[l] to starts[l + 1].
        std::vector<std::size_t> starts;
        std::vector<std::size_t> positions;
        // By node index: where the node is in `positions`, and the position
        // in the order at which its row or column ends.
        std::vector<std::size_t> slot;
        std::vector<std::size_t> stretchEnd;
    };

private:
    std::span<const std::size_t> Following(const LineRuns& runs, const GridNode* node, int32_t line) const;

    std::vector<GridNode> nodes_;
    std::vector<const GridNode*> rows_;
    std::vector<const GridNode*> cols_;
    LineRuns byHorizontal_;
    LineRuns byVertical_;
};

// Whether top-left p, top-right q, bottom-left r and bottom-right s bound a
// cell: bottom corners level within 3 and on one horizontal line, left and
// right corners each on one vertical line, top corners on one horizontal.
bool CornersMatch(const GridNode& p, const GridNode& q, const GridNode& r, const GridNode& s);

// For each position, the first later position whose value lies more than
// tol from its own, or the list's size when there is none.
std::vector<std::size_t> StretchEnds(const std::vector<int32_t>& values, int32_t tol);

// The corner search over one table's nodes.
class CornerSearch {
public:
    explicit CornerSearch(const NodeOrders& orders);

    // The bottom-right corner of the cell whose top-left corner is p: the
    // nearest top-right corner first, for it the nearest bottom-right, for
    // that the nearest bottom-left. nullptr when p starts no cell.
    const GridNode* FindCellCorner(const GridNode* p);

private:
    const NodeOrders& orders_;
    // By horizontal line: the node below p in p's column on that line, and
    // the p that marked it there.
    std::vector<const GridNode*> leftCorner_;
    std::vector<const GridNode*> markedBy_;
};

// The most grid nodes a table may have. Far above any real table (the
// largest ruled table among the sample pages has 541), it bounds the time
// and memory a page of thousands of crossing lines, such as a busy drawing,
// can take.
constexpr std::size_t kGridNodeBudget = 100000;

// For every table: sorts its lines, finds the crossings, makes its cells in
// row order and sets the table box from them. A table with more crossings
// than the budget gets no cells, so its text stays free text. Returns the
// number of such tables.
int BuildCells(std::vector<Table*>& tables, std::size_t nodeBudget = kGridNodeBudget);

}  // namespace gridwise
