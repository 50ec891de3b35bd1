#pragma once

#include <cstddef>

namespace gridwise::test {

// While one exists, every operator new asking for more than `largest`
// bytes throws std::bad_alloc, as an exhausted heap would.
class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t largest);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace gridwise::test
