/*
 * Reads a page list such as "1,3-5,8-" into PageSpans, tests whether a page is chosen, and finds
 * the highest page the spans name. ReadPageRanges splits the text at commas and trims each item.
 * ReadSpan splits an item at its first dash and reads each side with PageNumber. The first bad
 * item empties the spans and returns its reason; an empty reason means success.
 */
#include "page_ranges.h"

#include <algorithm>
#include <charconv>

namespace gridwise {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A page number: digits only, from 1 on; 0 when the text is none.
int32_t PageNumber(std::string_view text)
{
    int32_t number = 0;
    // from_chars accepts a leading minus sign, so signs are refused separately. An overflowing or
    // partly numeric text such as "12x" gives 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    const bool digitsOnly = !text.empty() && text.front() != '-' && text.front() != '+';
    return digitsOnly && error == std::errc() && end == text.data() + text.size() ? number : 0;
}

std::string ReadSpan(std::string_view item, PageSpan& span)
{
    const std::string shown(item);
    if (item.empty())
        return "an empty item in the page list";
    // Only the first dash splits, so "3-5-7" fails because "5-7" is not a number.
    const std::size_t dash = item.find('-');
    const std::string_view first = Trimmed(item.substr(0, dash));
    span.first = PageNumber(first);
    span.last = span.first;
    if (dash != std::string_view::npos) {
        const std::string_view last = Trimmed(item.substr(dash + 1));
        // kToTheEnd equals PageNumber's 0 for a bad number, so a bad end is caught by checking
        // that its text is not empty.
        span.last = last.empty() ? kToTheEnd : PageNumber(last);
        if (!last.empty() && span.last == 0)
            return shown + " is not a page or a range of pages";
    }
    // "0" and "0-3" get the counted-from-1 message; text such as "x" gets the general one.
    if (span.first == 0)
        return first == "0" ? "pages are counted from 1, not " + shown : shown + " is not a page or a range of pages";
    if (span.last != kToTheEnd && span.last < span.first)
        return shown + " ends before it starts";
    return {};
}

}  // namespace

std::string ReadPageRanges(std::string_view text, std::vector<PageSpan>& spans)
{
    spans.clear();
    if (Trimmed(text).empty())
        return {};
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        PageSpan span;
        // At the last item comma is npos and the substring runs to the end. An empty item, as in
        // "1,,2" or "1,", fails in ReadSpan.
        const std::string reason = ReadSpan(Trimmed(text.substr(start, comma - start)), span);
        if (!reason.empty()) {
            spans.clear();
            return reason;
        }
        spans.push_back(span);
        if (comma == std::string_view::npos)
            return {};
        start = comma + 1;
    }
}

bool PageChosen(const std::vector<PageSpan>& spans, int32_t number)
{
    if (spans.empty())
        return true;
    return std::any_of(spans.begin(), spans.end(), [number](const PageSpan& span) {
        return number >= span.first && (span.last == kToTheEnd || number <= span.last);
    });
}

int32_t HighestPageNamed(const std::vector<PageSpan>& spans)
{
    int32_t highest = 0;
    // For spans 1-3 and 8- this gives 8.
    for (const PageSpan& span : spans)
        highest = std::max(highest, span.last == kToTheEnd ? span.first : span.last);
    return highest;
}

}  // namespace gridwise
