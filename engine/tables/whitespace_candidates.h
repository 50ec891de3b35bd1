#pragma once

#include "table_types.h"
#include "whitespace_types.h"

namespace gridwise {

// Strokes at most this thick and at least this long are hints.
inline constexpr int32_t kHintMaxThickness = 3;
inline constexpr int32_t kHintMinLength = 15;

// The runs whose centre lies in no ruled table (a table with cells), in
// the page's text order (the intake has already left out blank runs); the hints: painted paths
// thin and long enough whose middle lies in no ruled table, each list top
// to bottom; and the ruled tables' boxes.
Candidates FindCandidates(const PageRecord& page);

}  // namespace gridwise
