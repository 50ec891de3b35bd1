#pragma once

#include <string_view>
#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// Why a block is not a table.
enum class Rejection {
    kNone,            // it is a table
    kTooSmall,        // no corridor; bracketed by hints: fewer than 2 body
                      // lines; else fewer than 3 lines, or one corridor
                      // with text right of it that is not mostly numbers
    kProse,           // a line that crosses no corridor is one run wider
                      // than most of the block, or every column holds
                      // mostly runs of several words
    kTwoColumnText,   // one corridor between two wide sides
    kList,            // one corridor with only list markers left of it
    kKeyValue,        // one corridor with labels ending in ':' left of it
    kContents,        // page numbers right of the last corridor, no
                      // other numbers: a table of contents
    kRunningHeader,   // a short block in the top or bottom margin
    kNoColumns,       // passes the tests, but no corridor of its body
                      // lines gives a column separator
};

// A few words that say why a block is not a table ("prose"); empty for
// kNone.
std::string_view RejectionReason(Rejection rejection);

// A run wider than this share of its block (in fifths) is prose.
inline constexpr int64_t kProseFifths = 3;
// A line's text in one column is wordy from this many words on.
inline constexpr std::size_t kWordyWords = 4;
// Numbers right of a block's one corridor: this share of its runs (in
// fifths) hold a digit.
inline constexpr int64_t kNumericFifths = 4;
// Both sides of a two-column layout are wider than this part of the page.
inline constexpr int64_t kColumnShareDivisor = 3;
// The margins that hold running headers and footers, in hundredths of the
// page height, and the most lines such a block has.
inline constexpr int64_t kMarginPercent = 8;
inline constexpr std::size_t kRunningHeaderLines = 2;

// Whether the text is a list marker: a bullet or dash, or a number or
// letter followed by '.' or ')' ("1.", "a)", "(iv)").
bool IsListMarker(std::string_view text);

// The words of a text: pieces between blanks that hold a letter or a
// digit (dot leaders are no words).
std::size_t WordCount(std::string_view text);

// The first test the block fails, or kNone.
Rejection RejectionOf(const Block& block, const std::vector<TextLine>& lines, const PageRecord& page);

}  // namespace gridwise
