#include "whitespace_cell_lines.h"

#include <algorithm>
#include <string_view>

#include "compare.h"
#include "run_text.h"

namespace gridwise {

namespace {

// A run reaches into a column when it passes the column's bound by more
// than this (a head may overhang a bound drawn in the whitest part of a
// corridor by a point or so).
constexpr int64_t kReach = 2;

// The column that holds the run's centre.
std::size_t ColumnOf(const TextRecord& run, const std::vector<int32_t>& bounds)
{
    const int32_t x = Middle(run.x1, run.x2);
    std::size_t column = 0;
    while (column + 2 < bounds.size() && x >= bounds[column + 1])
        ++column;
    return column;
}

// Per column, the runs of lines first..last whose centre it holds.
std::vector<std::vector<const TextRecord*>> RunsByColumn(const RowPlan& row, const std::vector<TextLine>& lines,
                                                         const std::vector<int32_t>& bounds)
{
    std::vector<std::vector<const TextRecord*>> columns(bounds.size() - 1);
    for (std::size_t k = row.first; k <= row.last; ++k)
        for (const TextRecord* run : lines[k].runs)
            columns[ColumnOf(*run, bounds)].push_back(run);
    return columns;
}

// Whether the line fills some but not all of the columns the row fills,
// and none that the row leaves empty.
bool FillsPartOf(const std::vector<std::vector<const TextRecord*>>& line,
                 const std::vector<std::vector<const TextRecord*>>& row)
{
    bool fewer = false, any = false;
    for (std::size_t c = 0; c < line.size(); ++c) {
        if (!line[c].empty() && row[c].empty())
            return false;
        any = any || !line[c].empty();
        fewer = fewer || (line[c].empty() && !row[c].empty());
    }
    return any && fewer;
}

bool StartsLowerCase(const TextRecord& run)
{
    const std::string_view text = TextOf(run);
    return !text.empty() && text.front() >= 'a' && text.front() <= 'z';
}

bool EndsOpen(const TextRecord& run)
{
    const std::string_view text = TextOf(run);
    return !text.empty() && (text.back() == '-' || text.back() == ',');
}

// Whether the text ends in a word (a letter, ASCII or not).
bool EndsInWord(const TextRecord& run)
{
    const std::string_view text = TextOf(run);
    const auto last = text.empty() ? 0 : static_cast<unsigned char>(text.back());
    return last >= 0x80 || (last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z');
}

// Whether the text of `lower` goes on from `upper` in some column both
// fill: the upper text ends open, or ends in a word and the lower one
// starts in lower case (a number or a date followed by a note in lower
// case is no wrapped cell).
bool GoesOn(const std::vector<std::vector<const TextRecord*>>& upper,
            const std::vector<std::vector<const TextRecord*>>& lower)
{
    for (std::size_t c = 0; c < upper.size(); ++c) {
        if (upper[c].empty() || lower[c].empty())
            continue;
        const TextRecord& above = *upper[c].back();
        if (EndsOpen(above) || (EndsInWord(above) && StartsLowerCase(*lower[c].front())))
            return true;
    }
    return false;
}

}  // namespace

ColumnSpan ColumnsReached(const TextRecord& run, const std::vector<int32_t>& bounds)
{
    const std::size_t columns = bounds.size() - 1;
    ColumnSpan span{0, 0};
    while (span.first + 1 < columns && int64_t(bounds[span.first + 1]) + kReach <= run.x1)
        ++span.first;
    span.last = span.first;
    while (span.last + 1 < columns && int64_t(bounds[span.last + 1]) + kReach < run.x2)
        ++span.last;
    return span;
}

std::vector<LineExtent> ColumnTextExtents(const Block& block, const std::vector<TextLine>& lines,
                                          const std::vector<int32_t>& bounds)
{
    std::vector<LineExtent> extents(bounds.size() - 1, LineExtent{bounds.back(), bounds.front()});
    for (std::size_t k = block.bodyFirst; k <= block.last; ++k)
        for (const TextRecord* run : lines[k].runs) {
            LineExtent& extent = extents[ColumnOf(*run, bounds)];
            extent.left = std::min(extent.left, run->x1);
            extent.right = std::max(extent.right, run->x2);
        }
    return extents;
}

ColumnSpan GroupSpan(const TextRecord& run, const std::vector<int32_t>& bounds,
                     const std::vector<LineExtent>& columnText)
{
    ColumnSpan span = ColumnsReached(run, bounds);
    const std::size_t column = ColumnOf(run, bounds);
    const LineExtent& text = columnText[column];
    const int32_t middle = Middle(run.x1, run.x2);
    if (text.left <= text.right && middle < text.left && column > 0)
        span.first = std::min(span.first, column - 1);
    if (text.left <= text.right && middle > text.right && column + 1 < columnText.size())
        span.last = std::max(span.last, column + 1);
    return span;
}

bool IsGroupLine(const TextLine& line, const std::vector<int32_t>& bounds, const std::vector<LineExtent>& columnText)
{
    return std::all_of(line.runs.begin(), line.runs.end(), [&](const TextRecord* run) {
        const ColumnSpan span = GroupSpan(*run, bounds, columnText);
        return span.last > span.first;
    });
}

bool OneWrappedRow(const std::vector<TextLine>& lines, std::size_t first, std::size_t last)
{
    const std::size_t runs = lines[first].runs.size();
    for (std::size_t k = first + 1; k <= last; ++k)
        if (lines[k].runs.size() >= runs)
            return false;
    return runs >= 2;
}

std::vector<RowPlan> JoinWrappedLines(const std::vector<RowPlan>& rows, const std::vector<TextLine>& lines,
                                      const std::vector<int32_t>& bounds)
{
    std::vector<RowPlan> joined;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const RowPlan& row = rows[r];
        if (row.kind != RowPlan::kBody) {
            joined.push_back(row);
            continue;
        }
        const auto own = RunsByColumn(row, lines, bounds);
        if (!joined.empty() && joined.back().kind == RowPlan::kBody && joined.back().last + 1 == row.first) {
            const auto above = RunsByColumn(joined.back(), lines, bounds);
            const auto lineAbove = RunsByColumn({row.first - 1, row.first - 1, RowPlan::kBody}, lines, bounds);
            if (FillsPartOf(own, above) && GoesOn(lineAbove, own)) {
                joined.back().last = row.last;
                continue;
            }
        }
        if (r + 1 < rows.size() && rows[r + 1].kind == RowPlan::kBody && rows[r + 1].first == row.last + 1) {
            const auto below = RunsByColumn(rows[r + 1], lines, bounds);
            if (FillsPartOf(own, below) && GoesOn(own, below)) {
                joined.push_back({row.first, rows[r + 1].last, RowPlan::kBody});
                ++r;
                continue;
            }
        }
        joined.push_back(row);
    }
    return joined;
}

}  // namespace gridwise
