#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch_options.h"
#include "gridwise/records.h"
#include "analysed_page.h"
#include "table_types.h"

namespace gridwise {

struct WhitespaceFindings;

using ShowError = void (*)(const char* message);

// Turns one collected page into its blocks in reading order, which every
// writer takes: free text between tables, and each table whose text the
// walk passes through. Sorts the page's texts and fills its tables,
// replacing those of an earlier call. A page without text has no blocks.
// The page's number is the caller's: analysed.number is kept.
// When asked, appends each table written as rows to writtenTables and
// fills whitespace with what the white-space search weighed (empty unless
// options.whitespaceTables is on). Returns whether a table of the page was
// too large to get cells, its text written as free text.
bool ProcessPage(PageRecord& page, const BatchOptions& options, ShowError showError, AnalysedPage& analysed,
                 std::vector<const Table*>* writtenTables = nullptr, WhitespaceFindings* whitespace = nullptr);

// The page's blocks as the text file lays them out for options (see
// AppendTextLines), appended to lines.
void AppendTextLines(const AnalysedPage& page, const BatchOptions& options, std::vector<std::string>& lines);

}  // namespace gridwise
