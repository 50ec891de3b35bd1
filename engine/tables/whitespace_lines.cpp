/*
 * Builds text lines from runs and measures them. GroupLines sorts the runs by vertical centre and
 * appends each run to the most recent line when their heights overlap enough; the line's box grows
 * with every run it takes. Each line's runs are then ordered by x, and the lines are ordered by
 * their bottom edge. The medians give typical line height and spacing for the callers' thresholds.
 */
#include "whitespace_lines.h"

#include <algorithm>
#include <tuple>

#include "compare.h"

namespace gridwise {

namespace {

int64_t Overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2)
{
    // The result is negative when the ranges are apart; it is computed in 64 bits so that extreme
    // coordinates cannot overflow.
    return std::min<int64_t>(a2, b2) - std::max<int64_t>(a1, b1);
}

bool JoinsLine(const TextRecord& run, const TextLine& line)
{
    const int64_t smaller = std::min<int64_t>(int64_t(run.y2) - run.y1, int64_t(line.bottom) - line.top);
    // The test is against the line's grown box. Example: a run at y 10..20 (height 10) and a line
    // at 12..30 (height 18) overlap by 8, and 16 >= 10, so the run joins.
    return Overlap(run.y1, run.y2, line.top, line.bottom) * 2 >= smaller;
}

TextLine LineOf(TextRecord* run)
{
    return {{run}, run->x1, run->y1, run->x2, run->y2};
}

void AddRun(TextLine& line, TextRecord* run)
{
    line.runs.push_back(run);
    line.left = std::min(line.left, run->x1);
    line.top = std::min(line.top, run->y1);
    line.right = std::max(line.right, run->x2);
    line.bottom = std::max(line.bottom, run->y2);
}

int64_t Median(std::vector<int64_t> values)
{
    if (values.empty())
        return 0;
    // With an even count this takes the upper of the two middle values: four values give index 2.
    // Values are taken by copy, so nth_element leaves the caller's data untouched.
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

std::vector<TextLine> GroupLines(std::vector<TextRecord*> runs)
{
    // In order of vertical centre, a run of the same line follows closely.
    std::sort(runs.begin(), runs.end(), [](const TextRecord* a, const TextRecord* b) {
        // Here y1 + y2 is twice the centre, which avoids halving. Ties are broken by x so the
        // order is deterministic.
        return std::tuple(int64_t(a->y1) + a->y2, a->x1, a->x2) < std::tuple(int64_t(b->y1) + b->y2, b->x1, b->x2);
    });
    std::vector<TextLine> lines;
    for (TextRecord* run : runs) {
        // Only the newest line is tested, so grouping relies on the centre sort putting a line's
        // runs next to each other.
        if (!lines.empty() && JoinsLine(*run, lines.back()))
            AddRun(lines.back(), run);
        else
            lines.push_back(LineOf(run));
    }
    for (TextLine& line : lines)
        std::sort(line.runs.begin(), line.runs.end(), [](const TextRecord* a, const TextRecord* b) {
            return std::tuple(a->x1, a->x2, a->y1) < std::tuple(b->x1, b->x2, b->y1);
        });
    // This reorders lines by their bottom edge, which can differ from the order in which they were
    // created by centre.
    std::sort(lines.begin(), lines.end(), [](const TextLine& a, const TextLine& b) {
        return std::tuple(a.bottom, a.top, a.left) < std::tuple(b.bottom, b.top, b.left);
    });
    return lines;
}

LineExtent ExtentOfLines(const std::vector<TextLine>& lines, std::size_t first, std::size_t last)
{
    LineExtent extent{lines[first].left, lines[first].right};
    // The range first..last is inclusive and first must index a line.
    for (std::size_t k = first + 1; k <= last; ++k) {
        extent.left = std::min(extent.left, lines[k].left);
        extent.right = std::max(extent.right, lines[k].right);
    }
    return extent;
}

int64_t MedianLineHeight(const std::vector<TextLine>& lines)
{
    std::vector<int64_t> heights;
    for (const TextLine& line : lines)
        heights.push_back(int64_t(line.bottom) - line.top);
    return Median(std::move(heights));
}

int64_t MedianLineDistance(const std::vector<TextLine>& lines)
{
    std::vector<int64_t> distances;
    for (std::size_t k = 1; k < lines.size(); ++k)
        distances.push_back(int64_t(lines[k].bottom) - lines[k - 1].bottom);
    return Median(std::move(distances));
}

}  // namespace gridwise
