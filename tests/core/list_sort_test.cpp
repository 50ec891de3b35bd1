#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "compare.h"
#include "list_sort.h"

namespace gridwise {
namespace {

// The sort as a plain recursive procedure: middle pivot held fixed, i and j
// scanning towards each other, exchange and step, then the left part and
// the right part.
template <class T, class Compare>
void RecursiveSort(std::vector<T*>& list, Compare cmp, long left, long right)
{
    long i = left;
    long j = right;
    T* pivot = list[std::size_t((left + right) / 2)];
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
    if (left < j)
        RecursiveSort(list, cmp, left, j);
    if (i < right)
        RecursiveSort(list, cmp, i, right);
}

std::vector<int*> Pointers(std::vector<int>& values)
{
    std::vector<int*> list;
    for (int& value : values)
        list.push_back(&value);
    return list;
}

std::vector<int> Values(const std::vector<int*>& list)
{
    std::vector<int> values;
    for (const int* item : list)
        values.push_back(*item);
    return values;
}

auto WithinFour = [](const int* a, const int* b) { return CompareTol(*a, *b, 4); };

TEST(ListSort, HandWorkedCases)
{
    struct Case {
        const char* name;
        std::vector<int> input;
        int tolerance;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"empty list", {}, 0, {}},
        {"one item", {7}, 0, {7}},
        {"exact order", {5, 1, 3, 9, 0}, 0, {0, 1, 3, 5, 9}},
        // Pivot 6 is level with both ends: they are exchanged, the
        // ascending input comes out descending.
        {"chain reversed", {2, 6, 10}, 4, {10, 6, 2}},
        // Pivot 6 (position 1): 2 and 10 are level with it and exchanged,
        // 14 is beyond it; the right part 2, 14 is in order already.
        {"chain of four", {2, 6, 10, 14}, 4, {10, 6, 2, 14}},
        {"level items keep no order", {3, 1, 2}, 4, {2, 1, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> values = c.input;
        std::vector<int*> list = Pointers(values);
        SortList(list, [&](const int* a, const int* b) { return CompareTol(*a, *b, c.tolerance); });
        EXPECT_EQ(Values(list), c.expected) << c.name;
    }
}

TEST(ListSort, MatchesTheRecursiveProcedureOnRandomLists)
{
    std::mt19937 random(20261212);
    for (int round = 0; round < 400; ++round) {
        const auto size = std::size_t(std::uniform_int_distribution<int>(1, 60)(random));
        const int spread = std::uniform_int_distribution<int>(1, 80)(random);
        std::vector<int> values(size);
        for (int& value : values)
            value = std::uniform_int_distribution<int>(0, spread)(random);
        std::vector<int*> fast = Pointers(values);
        std::vector<int*> reference = fast;
        SortList(fast, WithinFour);
        RecursiveSort(reference, WithinFour, 0, long(reference.size()) - 1);
        ASSERT_EQ(fast, reference) << "round " << round;
    }
}

}  // namespace
}  // namespace gridwise
