#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace gridwise {

// In-place quicksort of a pointer list with a three-way comparator.
// The engine's comparators use tolerances and are not total orders, so the
// result depends on this exact procedure (middle pivot held fixed, Hoare
// style partition, left part first); std::sort would order differently.
template <class T, class Compare>
void SortList(std::vector<T*>& list, Compare cmp)
{
    if (list.empty())
        return;
    struct Range { std::ptrdiff_t left, right; };
    std::vector<Range> pending{{0, std::ptrdiff_t(list.size()) - 1}};
    while (!pending.empty()) {
        const Range r = pending.back();
        pending.pop_back();
        const T* pivot = list[std::size_t(r.left + (r.right - r.left) / 2)];
        std::ptrdiff_t i = r.left;
        std::ptrdiff_t j = r.right;
        do {
            while (cmp(list[std::size_t(i)], pivot) < 0)
                ++i;
            while (cmp(list[std::size_t(j)], pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(list[std::size_t(i)], list[std::size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // The recursive procedure sorts left..j completely before i..right;
        // pushing the right part first keeps that order.
        if (i < r.right)
            pending.push_back({i, r.right});
        if (r.left < j)
            pending.push_back({r.left, j});
    }
}

}  // namespace gridwise
