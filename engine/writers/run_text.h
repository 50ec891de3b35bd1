#pragma once

#include <string_view>

#include "gridwise/records.h"

namespace gridwise {

// The bytes of a text run; a run without a text buffer reads as empty.
inline std::string_view TextOf(const TextRecord& run)
{
    return run.text ? std::string_view(run.text) : std::string_view();
}

}  // namespace gridwise
