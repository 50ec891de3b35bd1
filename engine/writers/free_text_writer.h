#pragma once

#include <string>
#include <vector>

#include "gridwise/records.h"

namespace gridwise {

// Shows a failure to the user (a modal box in the engine library); the
// writer then returns what it had completed.
using ShowError = void (*)(const char* message);

// Writes the sorted runs first..last (inclusive) as positioned lines, each
// followed by CR LF, on a grid of 4.5 points a column. A range of one run
// is written like any other: a lone heading or page number is text too.
std::string WriteFreeText(const std::vector<TextRecord*>& texts, int first, int last,
                          ShowError showError = nullptr);

}  // namespace gridwise
