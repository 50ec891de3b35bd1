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

bool FindNodes(const Table& table, std::size_t budget, std::vector<GridNode>& nodes)
{
    const std::vector<RulingLine*>& horizontals = table.horizontals;
    BoxBuckets buckets(LineExtents(horizontals));
    // A horizontal reaching several buckets of one vertical is tested once.
    std::vector<std::size_t> testedFor(horizontals.size(), table.verticals.size());
    std::vector<std::size_t> crossed;
    for (std::size_t i = 0; i < table.verticals.size(); ++i) {
        const RulingLine& v = *table.verticals[i];
        crossed.clear();
        buckets.Sweep(ExtentOf(v), [&](std::size_t j) {
            if (testedFor[j] != i) {
                testedFor[j] = i;
                if (LinesTouch(v, *horizontals[j]))
                    crossed.push_back(j);
            }
            return true;
        });
        if (nodes.size() + crossed.size() > budget)
            return false;
        std::sort(crossed.begin(), crossed.end());
        for (std::size_t j : crossed) {
            const RulingLine& h = *horizontals[j];
            nodes.push_back({Middle(std::max(v.x1, h.x1), std::min(v.x2, h.x2)),
                             Middle(std::max(v.y1, h.y1), std::min(v.y2, h.y2)), int32_t(j), int32_t(i)});
        }
    }
    return true;
}

namespace {

// The positions of `order` grouped by the nodes' line (`line` of each
// node), with where each row or column ends across `across`.
NodeOrders::LineRuns RunsOf(const std::vector<const GridNode*>& order, const GridNode* first,
                            int32_t GridNode::*line, int32_t GridNode::*across)
{
    NodeOrders::LineRuns runs;
    int32_t lines = 0;
    for (const GridNode* node : order)
        lines = std::max(lines, node->*line + 1);
    runs.starts.assign(std::size_t(lines) + 1, 0);
    for (const GridNode* node : order)
        ++runs.starts[std::size_t(node->*line) + 1];
    for (std::size_t l = 1; l < runs.starts.size(); ++l)
        runs.starts[l] += runs.starts[l - 1];
    std::vector<std::size_t> filled(runs.starts.begin(), runs.starts.end() - 1);
    runs.positions.resize(order.size());
    runs.slot.resize(order.size());
    runs.stretchEnd.resize(order.size());
    std::vector<int32_t> values;
    values.reserve(order.size());
    for (const GridNode* node : order)
        values.push_back(node->*across);
    const std::vector<std::size_t> ends = StretchEnds(values, kNodeTolerance);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto index = std::size_t(order[k] - first);
        const std::size_t slot = filled[std::size_t(order[k]->*line)]++;
        runs.positions[slot] = k;
        runs.slot[index] = slot;
        runs.stretchEnd[index] = ends[k];
    }
    return runs;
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

// Returns false, leaving the table without cells, when its grid has more
// nodes than the budget.
bool BuildTableCells(Table& table, std::size_t nodeBudget)
{
    SortList(table.verticals, [](const RulingLine* a, const RulingLine* b) { return CompareByCol(a, b); });
    SortList(table.horizontals, [](const RulingLine* a, const RulingLine* b) { return CompareByRow(a, b); });
    std::vector<GridNode> nodes;
    if (!FindNodes(table, nodeBudget, nodes))
        return false;
    const NodeOrders orders(std::move(nodes));
    CornerSearch search(orders);
    for (const GridNode* p : orders.Rows()) {
        if (const GridNode* s = search.FindCellCorner(p))
            table.cells.push_back(new Cell{p->x, p->y, s->x, s->y, {}});
    }
    SetTableBox(table);
    return true;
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
    cols_.reserve(nodes_.size());
    for (const GridNode& node : nodes_)
        cols_.push_back(&node);
    rows_ = cols_;
    SortList(cols_, [](const GridNode* a, const GridNode* b) { return CompareByCol(a, b); });
    SortList(rows_, [](const GridNode* a, const GridNode* b) { return CompareByRow(a, b); });
    byHorizontal_ = RunsOf(rows_, nodes_.data(), &GridNode::h, &GridNode::y);
    byVertical_ = RunsOf(cols_, nodes_.data(), &GridNode::v, &GridNode::x);
}

std::span<const std::size_t> NodeOrders::Following(const LineRuns& runs, const GridNode* node, int32_t line) const
{
    const auto index = std::size_t(node - nodes_.data());
    const auto begin = runs.positions.begin() + std::ptrdiff_t(runs.slot[index] + 1);
    const auto lineEnd = runs.positions.begin() + std::ptrdiff_t(runs.starts[std::size_t(line) + 1]);
    return {begin, std::lower_bound(begin, lineEnd, runs.stretchEnd[index])};
}

std::span<const std::size_t> NodeOrders::RightInRow(const GridNode* node) const
{
    return Following(byHorizontal_, node, node->h);
}

std::span<const std::size_t> NodeOrders::BelowInColumn(const GridNode* node) const
{
    return Following(byVertical_, node, node->v);
}

bool CornersMatch(const GridNode& p, const GridNode& q, const GridNode& r, const GridNode& s)
{
    return CompareTol(r.y, s.y, kNodeTolerance) == 0 && r.h == s.h && p.v == r.v && q.v == s.v &&
           p.h == q.h;
}

// Two monotonic stacks of later positions, walked from the end: a position
// is dropped once a nearer one lies at least as far out, since that one is
// met first by every value the dropped one could end.
std::vector<std::size_t> StretchEnds(const std::vector<int32_t>& values, int32_t tol)
{
    const std::size_t n = values.size();
    std::vector<std::size_t> ends(n, n);
    std::vector<std::size_t> higher, lower;  // nearest last
    for (std::size_t k = n; k-- > 0;) {
        const int64_t value = values[k];
        const auto firstAbove = std::partition_point(higher.begin(), higher.end(), [&](std::size_t j) {
            return values[j] > value + tol;
        });
        if (firstAbove != higher.begin())
            ends[k] = *(firstAbove - 1);
        const auto firstBelow = std::partition_point(lower.begin(), lower.end(), [&](std::size_t j) {
            return values[j] < value - tol;
        });
        if (firstBelow != lower.begin())
            ends[k] = std::min(ends[k], *(firstBelow - 1));
        while (!higher.empty() && values[higher.back()] <= value)
            higher.pop_back();
        higher.push_back(k);
        while (!lower.empty() && values[lower.back()] >= value)
            lower.pop_back();
        lower.push_back(k);
    }
    return ends;
}

CornerSearch::CornerSearch(const NodeOrders& orders)
    : orders_(orders), leftCorner_(orders.HorizontalCount()), markedBy_(orders.HorizontalCount())
{
}

// The candidates: q on p's horizontal line in the rest of p's row, s on
// q's vertical line in the rest of q's column, and the only possible r,
// the node of p's vertical line on s's horizontal line in the rest of p's
// column, marked for p beforehand.
const GridNode* CornerSearch::FindCellCorner(const GridNode* p)
{
    const auto& rows = orders_.Rows();
    const auto& cols = orders_.Cols();
    for (std::size_t ri : orders_.BelowInColumn(p)) {
        const GridNode* r = cols[ri];
        leftCorner_[std::size_t(r->h)] = r;
        markedBy_[std::size_t(r->h)] = p;
    }
    for (std::size_t qi : orders_.RightInRow(p)) {
        const GridNode* q = rows[qi];
        for (std::size_t si : orders_.BelowInColumn(q)) {
            const GridNode* s = cols[si];
            const auto h = std::size_t(s->h);
            if (markedBy_[h] == p && CornersMatch(*p, *q, *leftCorner_[h], *s))
                return s;
        }
    }
    return nullptr;
}

int BuildCells(std::vector<Table*>& tables, std::size_t nodeBudget)
{
    int overBudget = 0;
    for (Table* table : tables) {
        if (!BuildTableCells(*table, nodeBudget))
            ++overBudget;
    }
    return overBudget;
}

}  // namespace gridwise
