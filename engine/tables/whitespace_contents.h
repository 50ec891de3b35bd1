#pragma once

#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// Page numbers have at most this many digits.
inline constexpr std::size_t kPageNumberDigits = 4;

// Whether a block is a table of contents: every run right of its last
// corridor is a page number (digits only), they never decrease down the
// block, and no other column holds numbers but list markers ("1.", "2.").
// Its leader dots are gone by now, so the entries and their page numbers
// look like columns; a table of numbers whose last column happens to rise
// holds numbers in its other columns too.
bool ListsPageNumbers(const Block& block, const std::vector<TextLine>& lines);

}  // namespace gridwise
