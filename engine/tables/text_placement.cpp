#include "text_placement.h"

#include <algorithm>
#include <cmath>

#include "compare.h"
#include "detect_tables.h"

namespace gridwise {

namespace {

// Runs whose tops are this close are on one line.
constexpr int32_t kLineTolerance = 3;

int32_t Middle(int32_t a, int32_t b)
{
    return int32_t((int64_t(a) + int64_t(b)) / 2);
}

int CentreVsBox(Point point, int32_t bx1, int32_t by1, int32_t bx2, int32_t by2)
{
    return PointVsBox(point.x, point.y, bx1, by1, bx2, by2);
}

}  // namespace

Point TextCentre(const TextRecord& text)
{
    return {Middle(text.x1, text.x2), Middle(text.y1, text.y2)};
}

int CompareTextPos(const TextRecord* a, const TextRecord* b)
{
    if (const int c = CompareTol(a->y1, b->y1, kLineTolerance))
        return c;
    return a->x1 < b->x1 ? -1 : (a->x1 > b->x1 ? 1 : 0);
}

int PointVsBox(int32_t x, int32_t y, int32_t bx1, int32_t by1, int32_t bx2, int32_t by2)
{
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

CellIndex::CellIndex(const std::vector<Cell*>& cells) : cells_(cells)
{
    if (cells.empty())
        return;
    int64_t maxX = INT64_MIN, maxY = INT64_MIN;
    minX_ = INT64_MAX;
    minY_ = INT64_MAX;
    for (const Cell* cell : cells) {
        minX_ = std::min<int64_t>(minX_, std::min(cell->x1, cell->x2));
        minY_ = std::min<int64_t>(minY_, std::min(cell->y1, cell->y2));
        maxX = std::max<int64_t>(maxX, std::max(cell->x1, cell->x2));
        maxY = std::max<int64_t>(maxY, std::max(cell->y1, cell->y2));
    }
    spanX_ = maxX - minX_ + 1;
    spanY_ = maxY - minY_ + 1;
    const auto side = std::size_t(std::ceil(std::sqrt(double(cells.size()))));
    columns_ = std::size_t(std::min<int64_t>(int64_t(side), spanX_));
    rows_ = std::size_t(std::min<int64_t>(int64_t(side), spanY_));
    buckets_.resize(columns_ * rows_);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const Cell& cell = *cells[k];
        const std::size_t left = BucketX(std::min(cell.x1, cell.x2));
        const std::size_t right = BucketX(std::max(cell.x1, cell.x2));
        const std::size_t top = BucketY(std::min(cell.y1, cell.y2));
        const std::size_t bottom = BucketY(std::max(cell.y1, cell.y2));
        for (std::size_t row = top; row <= bottom; ++row) {
            for (std::size_t column = left; column <= right; ++column)
                buckets_[row * columns_ + column].push_back(k);
        }
    }
}

std::size_t CellIndex::BucketX(int64_t x) const
{
    return std::size_t((x - minX_) * int64_t(columns_) / spanX_);
}

std::size_t CellIndex::BucketY(int64_t y) const
{
    return std::size_t((y - minY_) * int64_t(rows_) / spanY_);
}

Cell* CellIndex::FirstHolding(Point point) const
{
    if (buckets_.empty() || point.x < minX_ || point.x >= minX_ + spanX_ || point.y < minY_ ||
        point.y >= minY_ + spanY_)
        return nullptr;
    for (std::size_t k : buckets_[BucketY(point.y) * columns_ + BucketX(point.x)]) {
        Cell* cell = cells_[k];
        if (CentreVsBox(point, cell->x1, cell->y1, cell->x2, cell->y2) == kInside)
            return cell;
    }
    return nullptr;
}

int PlaceTexts(const std::vector<Table*>& tables, const std::vector<TextRecord*>& texts)
{
    for (Table* table : tables) {
        if (table->cells.empty())
            continue;
        const CellIndex index(table->cells);
        for (TextRecord* text : texts) {
            if (TextVsTable(*text, *table) != kInside)
                continue;
            if (Cell* cell = index.FirstHolding(TextCentre(*text)))
                cell->texts.push_back(text);
        }
    }
    return 0;
}

}  // namespace gridwise
