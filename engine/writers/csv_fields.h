#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gridwise {

// A cell as a CSV field (RFC 4180): a text that holds the delimiter, a
// double quote, CR or LF is enclosed in double quotes, each double quote
// in it doubled; any other text is written as it is.
std::string CsvField(std::string_view text, std::string_view delimiter);

// Rows of cells as CSV lines: fields joined by the delimiter, rows by CR LF
// with none after the last row. A row of a single empty field is written
// as "" so that it does not read as an empty line.
std::string CsvRows(const std::vector<std::vector<std::string>>& rows, std::string_view delimiter);

// A free-text block (lines that each end with CR LF) with every line
// written as one quoted field.
std::string CsvLines(std::string_view block);

}  // namespace gridwise
