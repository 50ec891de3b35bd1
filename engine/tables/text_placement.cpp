/*
 * Places each page text into the cells that hold its box centre, with edges counting as inside.
 * PlaceTexts keeps only tables that have cells and buckets their boxes. It builds one CellIndex
 * per kept table, in the same order, so a bucket index k picks both the table and its index. For
 * each text it tests the tables in its centre's bucket, and the first holding cell of each such
 * table receives the text.
 */
#include "text_placement.h"

#include "compare.h"
#include "detect_tables.h"

namespace gridwise {

namespace {

// Runs whose tops are this close are on one line.
constexpr int32_t kLineTolerance = 3;

int CentreVsBox(Point point, int32_t bx1, int32_t by1, int32_t bx2, int32_t by2)
{
    return PointVsBox(point.x, point.y, bx1, by1, bx2, by2);
}

std::vector<Extent> CellExtents(const std::vector<Cell*>& cells)
{
    std::vector<Extent> extents;
    for (const Cell* cell : cells)
        extents.push_back(ExtentOf(cell->x1, cell->y1, cell->x2, cell->y2));
    return extents;
}

}  // namespace

Point TextCentre(const TextRecord& text)
{
    return {Middle(text.x1, text.x2), Middle(text.y1, text.y2)};
}

int CompareTextPos(const TextRecord* a, const TextRecord* b)
{
    // Tops within kLineTolerance of each other count as one line, so the left edge then decides
    // the order.
    if (const int c = CompareTol(a->y1, b->y1, kLineTolerance))
        return c;
    return CompareExact(a->x1, b->x1);
}

int PointVsBox(int32_t x, int32_t y, int32_t bx1, int32_t by1, int32_t bx2, int32_t by2)
{
    // The vertical tests run first, so a point above and left of the box gives kAbove. Comparing
    // against both bounds lets the box's corners come in either order. For box (0,0)-(10,10), the
    // point (-5,-5) gives kAbove and (10,5) gives kInside.
    if (y < by1 && y < by2)
        return kAbove;
    if (y > by1 && y > by2)
        return kBelow;
    if (x < bx1 && x < bx2)
        return kLeftOf;
    if (x > bx1 && x > bx2)
        return kRightOf;
    return kInside;
}

int TextVsTable(const TextRecord& text, const Table& table)
{
    return CentreVsBox(TextCentre(text), table.x1, table.y1, table.x2, table.y2);
}

int TextVsCell(const TextRecord& text, const Cell& cell)
{
    return CentreVsBox(TextCentre(text), cell.x1, cell.y1, cell.x2, cell.y2);
}

CellIndex::CellIndex(const std::vector<Cell*>& cells) : cells_(cells), buckets_(CellExtents(cells)) {}

Cell* CellIndex::FirstHolding(Point point) const
{
    // Cells overlap only through shared edges, so a point on a shared edge goes to whichever cell
    // comes first in cell order.
    for (std::size_t k : buckets_.At(point.x, point.y)) {
        Cell* cell = cells_[k];
        if (CentreVsBox(point, cell->x1, cell->y1, cell->x2, cell->y2) == kInside)
            return cell;
    }
    return nullptr;
}

// The texts are taken in their order, each tested only against the tables
// listed in the bucket of its centre, so every cell gets its texts in text
// order.
int PlaceTexts(const std::vector<Table*>& tables, const std::vector<TextRecord*>& texts)
{
    std::vector<Table*> withCells;
    std::vector<Extent> boxes;
    std::vector<CellIndex> cellIndexes;
    for (Table* table : tables) {
        if (table->cells.empty())
            continue;
        withCells.push_back(table);
        boxes.push_back(ExtentOf(table->x1, table->y1, table->x2, table->y2));
    }
    cellIndexes.reserve(withCells.size());
    for (const Table* table : withCells)
        cellIndexes.emplace_back(table->cells);
    const BoxBuckets tableBuckets(boxes);
    for (TextRecord* text : texts) {
        const Point centre = TextCentre(*text);
        // A centre inside several overlapping tables is added to a cell of each of them.
        for (std::size_t k : tableBuckets.At(centre.x, centre.y)) {
            if (TextVsTable(*text, *withCells[k]) != kInside)
                continue;
            if (Cell* cell = cellIndexes[k].FirstHolding(centre))
                cell->texts.push_back(text);
        }
    }
    return 0;
}

}  // namespace gridwise
