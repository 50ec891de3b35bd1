#include "grid_cells.h"

#include <algorithm>
#include <cstdint>

#include "compare.h"
#include "list_sort.h"
#include "table_grouping.h"

namespace gridwise {

namespace {

// Nodes closer than this across a row or column are on that row or column.
constexpr int32_t kNodeTolerance = 3;

template <class T>
int ByRow(const T& a, const T& b)
{
    if (const int c = CompareTol(a.y, b.y, kNodeTolerance))
        return c;
    return CompareTol(a.x, b.x, kNodeTolerance);
}

template <class T>
int ByCol(const T& a, const T& b)
{
    if (const int c = CompareTol(a.x, b.x, kNodeTolerance))
        return c;
    return CompareTol(a.y, b.y, kNodeTolerance);
}

// The first two fields of a line read as a point.
struct Corner {
    int32_t x, y;
};

Corner TopLeft(const RulingLine& line)
{
    return {line.x1, line.y1};
}

}  // namespace

std::vector<GridNode> FindNodes(const Table& table)
{
    std::vector<GridNode> nodes;
    for (std::size_t i = 0; i < table.verticals.size(); ++i) {
        const RulingLine& v = *table.verticals[i];
        for (std::size_t j = 0; j < table.horizontals.size(); ++j) {
            const RulingLine& h = *table.horizontals[j];
            if (!LinesTouch(v, h))
                continue;
            nodes.push_back({Middle(std::max(v.x1, h.x1), std::min(v.x2, h.x2)),
                             Middle(std::max(v.y1, h.y1), std::min(v.y2, h.y2)), int32_t(j),
                             int32_t(i)});
        }
    }
    return nodes;
}

namespace {

// The first position after `from` in the column order whose node is no
// longer within the tolerance of x.
std::size_t ColumnStretchEnd(const std::vector<const GridNode*>& cols, std::size_t from, int32_t x)
{
    std::size_t end = from + 1;
    while (end < cols.size() && CompareTol(cols[end]->x, x, kNodeTolerance) == 0)
        ++end;
    return end;
}

void SetTableBox(Table& table)
{
    if (table.cells.empty())
        return;
    const Cell& first = *table.cells.front();
    table.x1 = first.x1;
    table.y1 = first.y1;
    table.x2 = first.x2;
    table.y2 = first.y2;
    for (const Cell* cell : table.cells) {
        table.x1 = std::min(table.x1, cell->x1);
        table.y1 = std::min(table.y1, cell->y1);
        table.x2 = std::max(table.x2, cell->x2);
        table.y2 = std::max(table.y2, cell->y2);
    }
}

void BuildTableCells(Table& table)
{
    SortList(table.verticals, [](const RulingLine* a, const RulingLine* b) { return CompareByCol(a, b); });
    SortList(table.horizontals, [](const RulingLine* a, const RulingLine* b) { return CompareByRow(a, b); });
    const NodeOrders orders(FindNodes(table));
    for (const GridNode* p : orders.Rows()) {
        if (const GridNode* s = FindCellCorner(orders, p))
            table.cells.push_back(new Cell{p->x, p->y, s->x, s->y, {}});
    }
    SetTableBox(table);
}

}  // namespace

int CompareByRow(const RulingLine* a, const RulingLine* b)
{
    return ByRow(TopLeft(*a), TopLeft(*b));
}

int CompareByRow(const GridNode* a, const GridNode* b)
{
    return ByRow(*a, *b);
}

int CompareByCol(const RulingLine* a, const RulingLine* b)
{
    return ByCol(TopLeft(*a), TopLeft(*b));
}

int CompareByCol(const GridNode* a, const GridNode* b)
{
    return ByCol(*a, *b);
}

NodeOrders::NodeOrders(std::vector<GridNode> nodes) : nodes_(std::move(nodes))
{
    for (const GridNode& node : nodes_)
        cols_.push_back(&node);
    rows_ = cols_;
    SortList(cols_, [](const GridNode* a, const GridNode* b) { return CompareByCol(a, b); });
    SortList(rows_, [](const GridNode* a, const GridNode* b) { return CompareByRow(a, b); });
    rowPos_.resize(nodes_.size());
    colPos_.resize(nodes_.size());
    for (std::size_t k = 0; k < nodes_.size(); ++k) {
        rowPos_[Index(rows_[k])] = k;
        colPos_[Index(cols_[k])] = k;
    }
}

const GridNode* NodeOrders::At(int32_t v, int32_t h) const
{
    // The nodes were found vertical by vertical, each by ascending h.
    const auto found = std::lower_bound(nodes_.begin(), nodes_.end(), std::pair{v, h},
                                        [](const GridNode& node, const std::pair<int32_t, int32_t>& key) {
                                            return std::pair{node.v, node.h} < key;
                                        });
    if (found == nodes_.end() || found->v != v || found->h != h)
        return nullptr;
    return &*found;
}

bool CornersMatch(const GridNode& p, const GridNode& q, const GridNode& r, const GridNode& s)
{
    return CompareTol(r.y, s.y, kNodeTolerance) == 0 && r.h == s.h && p.v == r.v && q.v == s.v &&
           p.h == q.h;
}

// The search of candidates q (rest of p's row), s (rest of q's column) and
// r (rest of p's column), with what decides each candidate taken out of the
// innermost loop: CornersMatch needs q on p's horizontal line and s on q's
// vertical line, and the only possible r is the crossing of p's vertical
// with s's horizontal, which must lie in the stretch of p's column the
// search would walk. The first s found is the one the full nested walk
// finds.
const GridNode* FindCellCorner(const NodeOrders& orders, const GridNode* p)
{
    const auto& rows = orders.Rows();
    const auto& cols = orders.Cols();
    const std::size_t b = orders.ColPosition(p);
    const std::size_t leftColumnEnd = ColumnStretchEnd(cols, b, p->x);
    for (std::size_t qi = orders.RowPosition(p) + 1; qi < rows.size(); ++qi) {
        const GridNode* q = rows[qi];
        if (CompareTol(q->y, p->y, kNodeTolerance) != 0)
            return nullptr;
        if (q->h != p->h)
            continue;
        for (std::size_t si = orders.ColPosition(q) + 1; si < cols.size(); ++si) {
            const GridNode* s = cols[si];
            if (CompareTol(s->x, q->x, kNodeTolerance) != 0)
                break;
            if (s->v != q->v)
                continue;
            const GridNode* r = orders.At(p->v, s->h);
            if (r == nullptr)
                continue;
            const std::size_t ri = orders.ColPosition(r);
            if (ri > b && ri < leftColumnEnd && CornersMatch(*p, *q, *r, *s))
                return s;
        }
    }
    return nullptr;
}

int BuildCells(std::vector<Table*>& tables)
{
    for (Table* table : tables)
        BuildTableCells(*table);
    return 0;
}

}  // namespace gridwise
