#pragma once

#include <string>

namespace gridwise::cli {

// The number of pages of a PDF file as pdfhost reads it (the same reader),
// or 0 when it cannot be read.
int pageCount(const std::string& pdfPath);

}  // namespace gridwise::cli
