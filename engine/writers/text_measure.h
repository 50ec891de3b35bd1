#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gridwise {

// Measures of UTF-8 text as a fixed-pitch screen shows it. A wide character
// (East Asian Wide or Fullwidth) takes two columns, every other character
// one. A byte that does not start a complete, well-formed sequence counts
// as one character of one column, so any byte string can be measured.

// Whether the code point is East Asian Wide or Fullwidth.
bool IsWideCodePoint(char32_t code);

// Whether the first character of the text is a wide character.
bool BeginsWithWide(std::string_view text);

// Whether the last character of the text is a wide character.
bool EndsWithWide(std::string_view text);

// The width of the text in columns.
std::size_t DisplayWidth(std::string_view text);

// The text with each byte that does not start a well-formed sequence
// replaced by U+FFFD, for writers whose format must be UTF-8.
std::string WellFormedUtf8(std::string_view text);

}  // namespace gridwise
