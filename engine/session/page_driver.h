#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gridwise/records.h"

namespace gridwise {

using ShowError = void (*)(const char* message);

// Turns one collected page into output blocks, appended to outputLines in
// reading order: free text between tables, and each table whose text the
// walk passes through as delimited rows. Sorts the page's texts and fills
// its tables, replacing those of an earlier call. A page without text adds
// nothing.
void ProcessPage(PageRecord& page, std::string_view delimiter, ShowError showError,
                 std::vector<std::string>& outputLines);

}  // namespace gridwise
