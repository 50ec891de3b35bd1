#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysed_page.h"

namespace gridwise {

// How the text file lays out a page.
struct TextLayout {
    std::string_view delimiter;
    bool tablesOnly = false;  // leave the free text out, an empty item between two tables
    bool csv = false;         // CSV: free-text lines as quoted fields, tables on their grid
};

// Appends the page's blocks to the document's items: free text as it is
// (each line a quoted field with csv), a table as its rows (CSV lines on
// the table's grid with csv). A table without text adds nothing. With
// tablesOnly, an empty item goes before a table that follows another item
// of the document, on this page or an earlier one.
void AppendTextLines(const AnalysedPage& page, const TextLayout& layout, std::vector<std::string>& items);

}  // namespace gridwise
