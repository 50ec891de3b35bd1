#pragma once

#include <cstdint>

namespace gridwise {

// -1, 0 or 1: a below, within tol of, or above b (both bounds of the
// tolerance included). Every "within N points" test of the engine is this.
inline int CompareTol(int32_t a, int32_t b, int32_t tol)
{
    const int64_t d = int64_t(a) - int64_t(b);
    if (d > tol)
        return 1;
    if (d < -tol)
        return -1;
    return 0;
}

// -1, 0 or 1: a below, equal to or above b, with no tolerance.
inline int CompareExact(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The middle of a and b as the engine takes it everywhere: the signed sum
// halved, truncating toward zero (computed wide, so it cannot overflow).
inline int32_t Middle(int32_t a, int32_t b)
{
    return int32_t((int64_t(a) + int64_t(b)) / 2);
}

}  // namespace gridwise
