#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridwise {

// Which signs group thousands and start decimals: 1,234.50 or 1.234,50.
enum class NumberStyle { kDecimalPoint, kDecimalComma };

// A cell text that reads as a number: its value, and a spreadsheet display
// format that shows it as it was printed (thousands grouped or not, as
// many decimals, negative in parentheses or with a minus, a percentage, a
// leading currency sign).
struct CellNumber {
    double value = 0;
    std::string format;
};

// Reads a cell text as a number, or nothing when it stays text. A number
// is, blanks around it aside: an optional "(" or minus, an optional
// leading currency sign ($, €, £, ¥, one blank may follow it), digits
// either plain or grouped by threes, optional decimals, an optional "%",
// and ")" when it opened with "(". Stay text: leading zeros (00123), more
// than 15 digits (a double would change them), ranges (12-14), dates
// (2024-01-05, 05/01/2024, 1.2.2024), a plus sign, and the empty text.
std::optional<CellNumber> ReadNumber(std::string_view text, NumberStyle style);

// The style of a page's numbers: decimal comma only when more of the texts
// read as numbers in that style alone than in the decimal-point style
// alone; texts such as 1,234 that read either way do not count.
NumberStyle StyleOf(const std::vector<std::string>& texts);

}  // namespace gridwise
