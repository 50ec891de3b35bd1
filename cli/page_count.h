#pragma once

#include <string>

namespace gridwise::cli {

// The number of pages of a PDF file as pdfhost reads it (the same reader),
// or 0 when it cannot be read (with `password` when it has one).
int pageCount(const std::string& pdfPath, const std::string& password = {});

}  // namespace gridwise::cli
