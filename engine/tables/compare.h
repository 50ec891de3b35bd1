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

}  // namespace gridwise
