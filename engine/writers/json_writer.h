#pragma once

#include <string>
#include <string_view>

#include "analysed_page.h"

namespace gridwise {

// A document as one line of JSON, written in three pieces so that pages
// can be added as they are analysed:
//   {"file":PATH,"pages":[PAGE,PAGE,...]}\n
// Each page: {"number","width","height","tables":[...],"text":[...]}; each
// table: {"kind","bbox","rows","cells"}; each cell: {"row","column",
// "row_span","column_span","box","text"}. Positions are points from the
// page's top left corner, y downward; boxes are [left, top, right, bottom].
// Bytes that are not UTF-8 are written as U+FFFD.
std::string JsonDocumentStart(std::string_view pdfPath);
// `first`: the document's first page, which takes no comma before it.
std::string JsonPage(const AnalysedPage& page, bool first);
std::string JsonDocumentEnd();

}  // namespace gridwise
