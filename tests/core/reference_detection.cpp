/*
 * Finds tables by full scans: paths are split into vertical and horizontal ruling lines and the
 * pieces of each are merged, lines are grouped into tables by repeated touch growth, and cells are
 * found at nodes where lines touch. Texts then go to the first cell that holds them. The steps
 * must run in this order, since cells need a table's lines and texts need its cells. Each table is
 * created with new and appended to the caller's vector, which takes ownership; grid nodes live
 * only inside cell building.
 */
#include "reference_detection.h"

#include <algorithm>

#include "compare.h"
#include "detect_tables.h"
#include "grid_cells.h"
#include "list_sort.h"
#include "ruling_lines.h"
#include "table_grouping.h"

namespace gridwise::test {

namespace {

template <class T>
bool Contains(const std::vector<T*>& list, const T* item)
{
    // Matches by pointer, not by position, so two equal lines are still told apart.
    return std::find(list.begin(), list.end(), item) != list.end();
}

void ReferenceBuildTables(std::vector<Table*>& tables, const std::vector<RulingLine*>& verticals,
                          const std::vector<RulingLine*>& horizontals)
{
    // Each horizontal not already in a table seeds a new one, so no horizontal is shared between
    // tables.
    for (RulingLine* h : horizontals) {
        bool taken = false;
        for (const Table* table : tables)
            taken = taken || Contains(table->horizontals, h);
        if (taken)
            continue;
        Table* table = new Table;
        table->horizontals.push_back(h);
        // A pass adds the verticals touching any of the table's horizontals, then the horizontals
        // touching any of its verticals. A pass that adds no vertical adds nothing at all, so at
        // most one pass per vertical can grow the table. With no verticals the table keeps just
        // its seed.
        for (std::size_t pass = 0; pass < verticals.size(); ++pass) {
            // Indices rather than iterators are used, because the lists grow inside these loops
            // and new entries must be scanned in the same pass.
            for (std::size_t k = 0; k < table->horizontals.size(); ++k) {
                for (RulingLine* q : verticals) {
                    if (!Contains(table->verticals, q) && LinesTouch(*q, *table->horizontals[k]))
                        table->verticals.push_back(q);
                }
            }
            for (std::size_t k = 0; k < table->verticals.size(); ++k) {
                for (RulingLine* q : horizontals) {
                    if (!Contains(table->horizontals, q) && LinesTouch(*table->verticals[k], *q))
                        table->horizontals.push_back(q);
                }
            }
        }
        tables.push_back(table);
    }
    // A vertical that touches no horizontal becomes a table of its own with no horizontals, and no
    // cells are found for it.
    for (RulingLine* v : verticals) {
        bool taken = false;
        for (const Table* table : tables)
            taken = taken || Contains(table->verticals, v);
        if (!taken) {
            Table* table = new Table;
            table->verticals.push_back(v);
            tables.push_back(table);
        }
    }
}

std::size_t PositionOf(const std::vector<GridNode*>& list, const GridNode* node)
{
    // Returns list.size() when the node is absent.
    return std::size_t(std::find(list.begin(), list.end(), node) - list.begin());
}

const GridNode* ReferenceFindCellCorner(const std::vector<GridNode*>& rows, const std::vector<GridNode*>& cols,
                                        const GridNode* p)
{
    // p is taken as a top-left corner. The search looks right along p's row for q, down q's column
    // for s, and down p's column for r, and accepts s once CornersMatch agrees.
    const std::size_t b = PositionOf(cols, p);
    for (std::size_t qi = PositionOf(rows, p) + 1; qi < rows.size(); ++qi) {
        const GridNode* q = rows[qi];
        // rows is sorted by row, so the first node outside the 3-point tolerance of p's y ends the
        // row: no later node can still be on it.
        if (CompareTol(q->y, p->y, 3) != 0)
            return nullptr;
        for (std::size_t si = PositionOf(cols, q) + 1; si < cols.size(); ++si) {
            const GridNode* s = cols[si];
            // The inner searches stop at the first node that leaves the column, since cols keeps
            // each column's nodes together.
            if (CompareTol(s->x, q->x, 3) != 0)
                break;
            for (std::size_t ri = b + 1; ri < cols.size(); ++ri) {
                const GridNode* r = cols[ri];
                if (CompareTol(r->x, p->x, 3) != 0)
                    break;
                if (CornersMatch(*p, *q, *r, *s))
                    return s;
            }
        }
    }
    return nullptr;
}

void ReferenceBuildCells(Table& table)
{
    // Both line lists are sorted first, so the node indices j and i refer to the sorted order.
    SortList(table.verticals, [](const RulingLine* a, const RulingLine* b) { return CompareByCol(a, b); });
    SortList(table.horizontals, [](const RulingLine* a, const RulingLine* b) { return CompareByRow(a, b); });
    std::vector<GridNode*> rows;
    for (std::size_t i = 0; i < table.verticals.size(); ++i) {
        for (std::size_t j = 0; j < table.horizontals.size(); ++j) {
            const RulingLine& v = *table.verticals[i];
            const RulingLine& h = *table.horizontals[j];
            if (LinesTouch(v, h)) {
                // A node sits at the middle of the overlap of the two lines' boxes, with 64-bit
                // sums against overflow. Example: v {100, 0, 101, 300} and h {0, 100, 300, 101}
                // give x = (100 + 101) / 2 = 100 and y = (100 + 101) / 2 = 100.
                rows.push_back(new GridNode{
                    int32_t((int64_t(std::max(v.x1, h.x1)) + std::min(v.x2, h.x2)) / 2),
                    int32_t((int64_t(std::max(v.y1, h.y1)) + std::min(v.y2, h.y2)) / 2), int32_t(j), int32_t(i)});
            }
        }
    }
    // cols holds the same node pointers in column order, so the nodes are freed once, through
    // rows.
    std::vector<GridNode*> cols = rows;
    SortList(cols, [](const GridNode* a, const GridNode* b) { return CompareByCol(a, b); });
    SortList(rows, [](const GridNode* a, const GridNode* b) { return CompareByRow(a, b); });
    for (const GridNode* p : rows) {
        if (const GridNode* s = ReferenceFindCellCorner(rows, cols, p))
            table.cells.push_back(new Cell{p->x, p->y, s->x, s->y, {}});
    }
    for (GridNode* node : rows)
        delete node;
    // A table without cells keeps its bounds as they were.
    if (table.cells.empty())
        return;
    // The bounds start at the extremes so that the first cell sets them, then grow to enclose
    // every cell.
    table.x1 = table.y1 = INT32_MAX;
    table.x2 = table.y2 = INT32_MIN;
    for (const Cell* cell : table.cells) {
        table.x1 = std::min(table.x1, cell->x1);
        table.y1 = std::min(table.y1, cell->y1);
        table.x2 = std::max(table.x2, cell->x2);
        table.y2 = std::max(table.y2, cell->y2);
    }
}

void ReferencePlaceTexts(const std::vector<Table*>& tables, const std::vector<TextRecord*>& texts)
{
    for (Table* table : tables) {
        if (table->cells.empty())
            continue;
        for (TextRecord* text : texts) {
            if (TextVsTable(*text, *table) != kInside)
                continue;
            for (Cell* cell : table->cells) {
                if (TextVsCell(*text, *cell) == kInside) {
                    cell->texts.push_back(text);
                    break;
                }
            }
        }
    }
}

}  // namespace

void ReferenceDetectTables(const std::vector<PathRecord*>& paths, const std::vector<TextRecord*>& texts,
                           std::vector<Table*>& tables)
{
    std::vector<RulingLine*> verticals, horizontals;
    SplitPaths(paths, verticals, horizontals);
    MergeVLines(verticals);
    MergeHLines(horizontals);
    ReferenceBuildTables(tables, verticals, horizontals);
    for (Table* table : tables)
        ReferenceBuildCells(*table);
    ReferencePlaceTexts(tables, texts);
}

}  // namespace gridwise::test
