#pragma once

#include <cstddef>
#include <vector>

#include "box_buckets.h"
#include "table_types.h"

namespace gridwise {

// Centre of a text's box, each coordinate the truncated half of the sum.
struct Point {
    int32_t x, y;
};
Point TextCentre(const TextRecord& text);

// Finds the first cell of a table, in cell order, whose box holds a point,
// testing only the cells listed in the point's bucket.
class CellIndex {
public:
    explicit CellIndex(const std::vector<Cell*>& cells);
    // The first cell whose box holds the point, edges included, or nullptr.
    Cell* FirstHolding(Point point) const;

private:
    const std::vector<Cell*>& cells_;
    BoxBuckets buckets_;
};

}  // namespace gridwise
