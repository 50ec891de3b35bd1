/*
 * Decides whether a corridor narrower than the usual gap still splits two number columns. For each
 * line it takes the runs nearest the corridor on each side, counts the lines with text on both
 * sides, those where both nearest runs are numbers, and those where the numbers also stand closer
 * than minGap. Those counts decide the result.
 */
#include "whitespace_narrow_gaps.h"

#include <algorithm>
#include <string_view>

#include "run_text.h"
#include "whitespace_areas.h"

namespace gridwise {

namespace {

bool IsNumberChar(char c)
{
    // Sign, bracket, currency and percent characters are allowed so that values such as "(1,200)",
    // "+3.5%" and "$40" pass.
    return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '%' || c == '(' || c == ')' || c == '+' ||
           c == '-' || c == '$';
}

// The runs of the line nearest the corridor on its left and on its right,
// or nullptr.
const TextRecord* NearestLeft(const TextLine& line, const Corridor& corridor)
{
    const TextRecord* nearest = nullptr;
    for (const TextRecord* run : line.runs)
        if (LeftOfCorridor(*run, corridor) && (!nearest || run->x2 > nearest->x2))
            nearest = run;
    return nearest;
}

const TextRecord* NearestRight(const TextLine& line, const Corridor& corridor)
{
    const TextRecord* nearest = nullptr;
    for (const TextRecord* run : line.runs)
        if (RightOfCorridor(*run, corridor) && (!nearest || run->x1 < nearest->x1))
            nearest = run;
    return nearest;
}

}  // namespace

bool IsNumber(const TextRecord& run)
{
    const std::string_view text = TextOf(run);
    return std::all_of(text.begin(), text.end(), IsNumberChar) &&
           std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool PartsNumberColumns(const std::vector<TextLine>& lines, std::size_t first, std::size_t last,
                        const Corridor& corridor, int64_t minGap)
{
    // Both sides are compared in halves: with kNarrowGapHalves 1, minGap 12 needs a corridor at
    // least 6 wide.
    if ((int64_t(corridor.x2) - corridor.x1) * 2 < minGap * kNarrowGapHalves)
        return false;
    int64_t bothSides = 0, numeric = 0, close = 0;
    for (std::size_t k = first; k <= last; ++k) {
        const TextRecord* left = NearestLeft(lines[k], corridor);
        const TextRecord* right = NearestRight(lines[k], corridor);
        // Lines with text on only one side are not counted in bothSides.
        if (!left || !right)
            continue;
        ++bothSides;
        if (!IsNumber(*left) || !IsNumber(*right))
            continue;
        ++numeric;
        // This measures the gap between the two numbers themselves, not the corridor's width.
        close += int64_t(right->x1) - left->x2 < minGap;
    }
    // Example: 5 lines with both sides, 3 of them numeric and 2 close: 6 > 5 and 2 >= 2, so the
    // corridor counts.
    return close >= 2 && numeric * 2 > bothSides;
}

}  // namespace gridwise
