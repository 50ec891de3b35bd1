#pragma once

#include <algorithm>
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
    // Calls keep(k) for every entry k listed in a bucket the extent reaches
    // (a box reaching several of those buckets comes once per bucket) and
    // takes out of that bucket each entry for which keep returns false, so
    // that later searches no longer pass over it. The rest keep their order.
    template <class Keep>
    void Sweep(const Extent& extent, Keep keep);

private:
    std::size_t Column(int64_t x) const;
    std::size_t Row(int64_t y) const;
    bool Reaches(const Extent& extent) const;
    // Calls visit(bucket) for every bucket the box's extent reaches.
    template <class Visit>
    void ForEachBucket(const Extent& box, Visit visit) const;

    Extent area_{0, 0, -1, -1};
    std::size_t columns_ = 0, rows_ = 0;
    // The lists of all buckets one after the other, bucket b's list
    // running from starts_[b] to ends_[b]; entries swept out of a bucket
    // leave a gap before starts_[b + 1].
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> ends_;
    std::vector<std::size_t> listed_;
};

template <class Visit>
void BoxBuckets::ForEachBucket(const Extent& box, Visit visit) const
{
    const std::size_t left = Column(std::max(box.left, area_.left));
    const std::size_t right = Column(std::min(box.right, area_.right));
    const std::size_t top = Row(std::max(box.top, area_.top));
    const std::size_t bottom = Row(std::min(box.bottom, area_.bottom));
    for (std::size_t row = top; row <= bottom; ++row) {
        for (std::size_t column = left; column <= right; ++column)
            visit(row * columns_ + column);
    }
}

template <class Keep>
void BoxBuckets::Sweep(const Extent& extent, Keep keep)
{
    if (!Reaches(extent))
        return;
    ForEachBucket(extent, [&](std::size_t bucket) {
        std::size_t kept = starts_[bucket];
        for (std::size_t e = starts_[bucket]; e < ends_[bucket]; ++e) {
            if (keep(listed_[e]))
                listed_[kept++] = listed_[e];
        }
        ends_[bucket] = kept;
    });
}

}  // namespace gridwise
