/*
 * Replaces the program's global operator new and delete so that an AllocationLimit can make large
 * requests fail with std::bad_alloc; the limit is one file-wide value, and each destructor resets
 * it to no limit.
 */
#include "allocation_limit.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::size_t largestAllowed = std::numeric_limits<std::size_t>::max();

}  // namespace

namespace gridwise::test {

AllocationLimit::AllocationLimit(std::size_t largest)
{
    largestAllowed = largest;
}

AllocationLimit::~AllocationLimit()
{
    largestAllowed = std::numeric_limits<std::size_t>::max();
}

}  // namespace gridwise::test

// The replaceable allocation functions of this test program.
void* operator new(std::size_t size)
{
    if (size > largestAllowed)
        throw std::bad_alloc();
    // A zero-byte request asks malloc for one byte.
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
