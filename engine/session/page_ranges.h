#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gridwise {

// One item of a page range list: pages first to last, counted from 1;
// last is kToTheEnd for "N-".
struct PageSpan {
    int32_t first = 1;
    int32_t last = 0;
    friend bool operator==(const PageSpan&, const PageSpan&) = default;
};
inline constexpr int32_t kToTheEnd = 0;

// Reads a list such as "1,3-5,8-" (blanks around the items allowed) into
// spans; the empty text stands for every page and gives no span. Answers
// why the text is no such list ("3-1", "0", "x", "1,,2"), or empty.
std::string ReadPageRanges(std::string_view text, std::vector<PageSpan>& spans);

// Whether page `number` (from 1) is chosen; every page is when there are
// no spans.
bool PageChosen(const std::vector<PageSpan>& spans, int32_t number);

// The highest page the spans name (the first page of "N-"); 0 for none. A
// document with fewer pages lacks it.
int32_t HighestPageNamed(const std::vector<PageSpan>& spans);

}  // namespace gridwise
