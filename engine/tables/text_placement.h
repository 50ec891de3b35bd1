#pragma once

#include <cstddef>
#include <vector>

#include "table_types.h"

namespace gridwise {

// Centre of a text's box, each coordinate the truncated half of the sum.
struct Point {
    int32_t x, y;
};
Point TextCentre(const TextRecord& text);

// Finds the first cell of a table, in cell order, whose box holds a point,
// without testing every cell: the cells' area is cut into buckets, and each
// bucket lists, in cell order, every cell whose box reaches into it.
class CellIndex {
public:
    explicit CellIndex(const std::vector<Cell*>& cells);
    // The first cell whose box holds the point, edges included, or nullptr.
    Cell* FirstHolding(Point point) const;

private:
    std::size_t BucketX(int64_t x) const;
    std::size_t BucketY(int64_t y) const;

    const std::vector<Cell*>& cells_;
    int64_t minX_ = 0, minY_ = 0, spanX_ = 1, spanY_ = 1;
    std::size_t columns_ = 0, rows_ = 0;
    std::vector<std::vector<std::size_t>> buckets_;
};

}  // namespace gridwise
