#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gridwise {

// The area a box covers, whichever way round its corners are given.
struct Extent {
    int64_t left, top, right, bottom;
};
Extent ExtentOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// A uniform grid of buckets over a set of boxes, each bucket listing in
// ascending order the positions of the boxes whose extent reaches into
// it. A box that holds a point or overlaps an extent is listed in the
// buckets of that point or extent, so a search need only look there.
class BoxBuckets {
public:
    explicit BoxBuckets(const std::vector<Extent>& boxes);

    // The boxes listed where the point lies; empty outside all boxes.
    std::span<const std::size_t> At(int64_t x, int64_t y) const;
    // The positions of the boxes listed in the buckets the extent reaches,
    // ascending and each once.
    std::vector<std::size_t> Near(const Extent& extent) const;

private:
    std::size_t Column(int64_t x) const;
    std::size_t Row(int64_t y) const;
    std::span<const std::size_t> Bucket(std::size_t row, std::size_t column) const;
    // Calls visit(bucket) for every bucket the box's extent reaches.
    template <class Visit>
    void ForEachBucket(const Extent& box, Visit visit) const;

    Extent area_{0, 0, -1, -1};
    std::size_t columns_ = 0, rows_ = 0;
    // The lists of all buckets one after the other, bucket b's list
    // running from starts_[b] to starts_[b + 1].
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> listed_;
};

}  // namespace gridwise
