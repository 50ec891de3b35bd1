#include "box_buckets.h"

#include <algorithm>
#include <cmath>

namespace gridwise {

Extent ExtentOf(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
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
    columns_ = std::size_t(std::min(side, area_.right - area_.left + 1));
    rows_ = std::size_t(std::min(side, area_.bottom - area_.top + 1));
    // Count each bucket's boxes, lay the lists out, then fill them in box
    // order so that every list is ascending.
    starts_.assign(columns_ * rows_ + 1, 0);
    for (const Extent& box : boxes)
        ForEachBucket(box, [&](std::size_t bucket) { ++starts_[bucket + 1]; });
    for (std::size_t b = 1; b < starts_.size(); ++b)
        starts_[b] += starts_[b - 1];
    listed_.resize(starts_.back());
    std::vector<std::size_t> filled(starts_.begin(), starts_.end() - 1);
    for (std::size_t k = 0; k < boxes.size(); ++k)
        ForEachBucket(boxes[k], [&](std::size_t bucket) { listed_[filled[bucket]++] = k; });
}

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

std::size_t BoxBuckets::Column(int64_t x) const
{
    return std::size_t((x - area_.left) * int64_t(columns_) / (area_.right - area_.left + 1));
}

std::size_t BoxBuckets::Row(int64_t y) const
{
    return std::size_t((y - area_.top) * int64_t(rows_) / (area_.bottom - area_.top + 1));
}

std::span<const std::size_t> BoxBuckets::Bucket(std::size_t row, std::size_t column) const
{
    const std::size_t bucket = row * columns_ + column;
    return {listed_.data() + starts_[bucket], listed_.data() + starts_[bucket + 1]};
}

std::span<const std::size_t> BoxBuckets::At(int64_t x, int64_t y) const
{
    if (starts_.empty() || x < area_.left || x > area_.right || y < area_.top || y > area_.bottom)
        return {};
    return Bucket(Row(y), Column(x));
}

std::vector<std::size_t> BoxBuckets::Near(const Extent& extent) const
{
    std::vector<std::size_t> near;
    if (starts_.empty() || extent.right < area_.left || extent.left > area_.right || extent.bottom < area_.top ||
        extent.top > area_.bottom)
        return near;
    ForEachBucket(extent, [&](std::size_t bucket) {
        near.insert(near.end(), listed_.begin() + std::ptrdiff_t(starts_[bucket]),
                    listed_.begin() + std::ptrdiff_t(starts_[bucket + 1]));
    });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
}

}  // namespace gridwise
