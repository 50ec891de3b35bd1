#include "whitespace_rejection.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace gridwise {

namespace {

bool IsBullet(std::string_view text)
{
    static constexpr std::array<std::string_view, 14> kBullets = {
        "-", "*", "+", "o", "\u2022", "\u00b7", "\u2013", "\u2014", "\u25aa", "\u25e6", "\u25cf", "\u25cb", "\u25a0",
        "\u25ba"};
    return std::find(kBullets.begin(), kBullets.end(), text) != kBullets.end();
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNumbered(std::string_view text)
{
    if (!text.empty() && text.front() == '(')
        text.remove_prefix(1);
    if (text.size() < 2 || (text.back() != '.' && text.back() != ')'))
        return false;
    text.remove_suffix(1);
    return text.size() <= 4 && std::all_of(text.begin(), text.end(), IsAsciiAlnum);
}

int64_t Width(int32_t a, int32_t b)
{
    return int64_t(b) - a;
}

// Whether every run left of the corridor passes the test (and some run
// lies there).
template <class Test>
bool LeftSideAll(const Block& block, const std::vector<TextLine>& lines, const Corridor& corridor, Test test)
{
    bool any = false;
    for (std::size_t k = block.first; k <= block.last; ++k)
        for (const TextRecord* run : lines[k].runs)
            if (run->x2 <= corridor.x1) {
                if (!test(std::string_view(run->text)))
                    return false;
                any = true;
            }
    return any;
}

bool EndsWithColon(std::string_view text)
{
    return !text.empty() && text.back() == ':';
}

}  // namespace

bool IsListMarker(std::string_view text)
{
    return IsBullet(text) || IsNumbered(text);
}

Rejection RejectionOf(const Block& block, const std::vector<TextLine>& lines, const PageRecord& page)
{
    const std::size_t count = block.last - block.first + 1;
    const std::size_t bodyCount = block.last - block.bodyFirst + 1;
    if (block.bracketed ? bodyCount < 2 || block.corridors.empty() : count < 3 || block.corridors.size() < 2)
        return Rejection::kTooSmall;

    int32_t left = lines[block.first].left, right = lines[block.first].right;
    for (std::size_t k = block.first; k <= block.last; ++k) {
        left = std::min(left, lines[k].left);
        right = std::max(right, lines[k].right);
    }
    for (std::size_t k = block.first; k <= block.last; ++k)
        for (const TextRecord* run : lines[k].runs)
            if (!block.crossing[k - block.first] && Width(run->x1, run->x2) * 5 > Width(left, right) * kProseFifths)
                return Rejection::kProse;

    if (block.corridors.size() == 1) {
        const Corridor& corridor = block.corridors.front();
        const int64_t third = std::abs(Width(page.boxLeft, page.boxRight)) / kColumnShareDivisor;
        if (Width(left, corridor.x1) > third && Width(corridor.x2, right) > third)
            return Rejection::kTwoColumnText;
        if (LeftSideAll(block, lines, corridor, IsListMarker))
            return Rejection::kList;
        if (LeftSideAll(block, lines, corridor, EndsWithColon))
            return Rejection::kKeyValue;
    }

    // Text y runs down from the top of the page box.
    const int64_t height = std::abs(Width(page.boxBottom, page.boxTop));
    const int64_t margin = height * kMarginPercent / 100;
    const bool inTopMargin = lines[block.last].bottom <= margin;
    const bool inBottomMargin = lines[block.first].top >= height - margin;
    if (count <= kRunningHeaderLines && (inTopMargin || inBottomMargin))
        return Rejection::kRunningHeader;
    return Rejection::kNone;
}

}  // namespace gridwise
