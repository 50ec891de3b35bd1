/*
 * Indexes boxes in a uniform grid laid over their combined area, so that point and extent searches
 * visit only nearby boxes. Bucket lists are laid out by counting each bucket's entries, summing
 * those counts into start offsets, then filling in box order. Sweep later shrinks a bucket by
 * moving its ends_ mark back.
 */
#include "box_buckets.h"

#include <algorithm>
#include <cmath>

namespace gridwise {

Extent ExtentOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Corners given in either order yield left ≤ right and top ≤ bottom.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

BoxBuckets::BoxBuckets(const std::vector<Extent>& boxes)
{
    if (boxes.empty())
        return;
    area_ = boxes.front();
    for (const Extent& box : boxes) {
        area_.left = std::min(area_.left, box.left);
        area_.top = std::min(area_.top, box.top);
        area_.right = std::max(area_.right, box.right);
        area_.bottom = std::max(area_.bottom, box.bottom);
    }
    // About one bucket per box, never more buckets than points across.
    const auto side = int64_t(std::ceil(std::sqrt(double(boxes.size()))));
    // Capped by the width so each column spans at least one point: 9 boxes over an area 2 wide
    // give side 3 but only 2 columns.
    columns_ = std::size_t(std::min(side, area_.right - area_.left + 1));
    rows_ = std::size_t(std::min(side, area_.bottom - area_.top + 1));
    // Count each bucket's boxes, lay the lists out, then fill them in box
    // order so that every list is ascending.
    starts_.assign(columns_ * rows_ + 1, 0);
    for (const Extent& box : boxes)
        ForEachBucket(box, [&](std::size_t bucket) { ++starts_[bucket + 1]; });
    for (std::size_t b = 1; b < starts_.size(); ++b)
        starts_[b] += starts_[b - 1];
    // A box reaching several buckets is listed once in each of them.
    listed_.resize(starts_.back());
    std::vector<std::size_t> filled(starts_.begin(), starts_.end() - 1);
    for (std::size_t k = 0; k < boxes.size(); ++k)
        ForEachBucket(boxes[k], [&](std::size_t bucket) { listed_[filled[bucket]++] = k; });
    // Until a sweep, each bucket's end equals the next bucket's start.
    ends_ = std::move(filled);
}

std::size_t BoxBuckets::Column(int64_t x) const
{
    // Proportional mapping that keeps every x in the area below columns_: for left 0, right 99 and
    // 10 columns, x = 57 gives 57 × 10 / 100 = 5.
    return std::size_t((x - area_.left) * int64_t(columns_) / (area_.right - area_.left + 1));
}

std::size_t BoxBuckets::Row(int64_t y) const
{
    return std::size_t((y - area_.top) * int64_t(rows_) / (area_.bottom - area_.top + 1));
}

bool BoxBuckets::Reaches(const Extent& extent) const
{
    return !starts_.empty() && extent.right >= area_.left && extent.left <= area_.right &&
           extent.bottom >= area_.top && extent.top <= area_.bottom;
}

std::span<const std::size_t> BoxBuckets::At(int64_t x, int64_t y) const
{
    // Also empty when there were no boxes, because starts_ is then empty.
    if (!Reaches({x, y, x, y}))
        return {};
    const std::size_t bucket = Row(y) * columns_ + Column(x);
    return {listed_.data() + starts_[bucket], listed_.data() + ends_[bucket]};
}

}  // namespace gridwise
