#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch_options.h"
#include "gridwise/records.h"
#include "table_types.h"

namespace gridwise {

struct WhitespaceFindings;

using ShowError = void (*)(const char* message);

// Turns one collected page into output blocks, appended to outputLines in
// reading order: free text between tables, and each table whose text the
// walk passes through as delimited rows. Sorts the page's texts and fills
// its tables, replacing those of an earlier call. A page without text adds
// nothing. With options.tablesOnly the free text is left out and an empty
// item goes between two tables; with options.csv cells are CSV fields and
// free-text lines quoted fields; earlierBlocks says whether the pages
// before this one wrote any block into the document's output when
// outputLines holds this page's blocks alone.
// When asked, appends each table written as rows to writtenTables and
// fills whitespace with what the white-space search weighed (empty unless
// options.whitespaceTables is on). Returns whether a table of the page was
// too large to get cells, its text written as free text.
bool ProcessPage(PageRecord& page, const BatchOptions& options, ShowError showError,
                 std::vector<std::string>& outputLines,
                 std::vector<const Table*>* writtenTables = nullptr, WhitespaceFindings* whitespace = nullptr,
                 bool earlierBlocks = false);

}  // namespace gridwise
