#pragma once

#include <string>
#include <string_view>

namespace gridwise {

// A cell as a CSV field (RFC 4180): a text that holds the delimiter, a
// double quote, CR or LF is enclosed in double quotes, each double quote
// in it doubled; any other text is written as it is.
std::string CsvField(std::string_view text, std::string_view delimiter);

// A free-text block (lines that each end with CR LF) with every line
// written as one quoted field.
std::string CsvLines(std::string_view block);

}  // namespace gridwise
