#include "whitespace_areas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "compare.h"
#include "whitespace_cell_lines.h"
#include "whitespace_lines.h"
#include "whitespace_narrow_gaps.h"

namespace gridwise {

namespace {

// A hint spans an extent when it covers this share of it (in fifths).
constexpr int64_t kSpanFifths = 4;
// Hints of similar extent differ at their ends by at most a tenth of
// their length, and never less than this.
constexpr int64_t kSimilarEndTolerance = 5;

int64_t Length(int32_t a, int32_t b)
{
    return int64_t(b) - a;
}

int32_t CentreY(const TextLine& line)
{
    return Middle(line.top, line.bottom);
}

bool Spans(const Hint& hint, LineExtent extent)
{
    const int64_t covered = std::min<int64_t>(hint.x2, extent.right) - std::max<int64_t>(hint.x1, extent.left);
    return covered * 5 >= Length(extent.left, extent.right) * kSpanFifths;
}

bool Similar(const Hint& a, const Hint& b)
{
    const int64_t tolerance = std::max(kSimilarEndTolerance, Length(a.x1, a.x2) / 10);
    return std::abs(int64_t(a.x1) - b.x1) <= tolerance && std::abs(int64_t(a.x2) - b.x2) <= tolerance;
}

// The lines of the page with what lies between them: gap k is above line
// k (gap 0 above the first line, gap size() below the last).
class LineGaps {
public:
    LineGaps(const std::vector<TextLine>& lines, const Candidates& candidates)
        : lines_(lines), hints_(candidates.hints.horizontals), usable_(lines.size(), true),
          closed_(lines.size() + 1, false)
    {
        const int64_t maxDistance = MedianLineDistance(lines) * kMaxDistanceFactor;
        for (std::size_t k = 0; k < lines.size(); ++k)
            for (const Rect& box : candidates.ruledBoxes)
                if (box.y1 <= lines[k].bottom && box.y2 >= lines[k].top)
                    usable_[k] = false;
        // Gaps a spanning hint closes, from the one above the first line to
        // the one below the last.
        std::vector<std::size_t> hinted;
        if (SpanningHint(0, ExtentOfLines(lines, 0, 0)))
            hinted.push_back(0);
        for (std::size_t k = 1; k < lines.size(); ++k) {
            const bool far = Length(lines[k - 1].bottom, lines[k].bottom) > maxDistance;
            const bool ruled = std::any_of(candidates.ruledBoxes.begin(), candidates.ruledBoxes.end(),
                                           [&](const Rect& box) { return InGap(box, k); });
            const bool hint = SpanningHint(k, ExtentOfLines(lines, k - 1, k)) != nullptr;
            closed_[k] = far || ruled || hint;
            if (hint && !far && !ruled)
                hinted.push_back(k);
        }
        if (SpanningHint(lines.size(), ExtentOfLines(lines, lines.size() - 1, lines.size() - 1)))
            hinted.push_back(lines.size());
        OpenRowRules(hinted);
    }

    bool Usable(std::size_t k) const { return usable_[k]; }
    // Whether nothing but white space, or a rule between ruled rows, lies
    // between line k-1 and line k.
    bool Open(std::size_t k) const { return !closed_[k]; }
    // Whether the hint in gap k is a rule between two ruled rows.
    bool RowRule(std::size_t k) const { return rowRule_[k]; }

    // The first hint in gap k that spans the extent, or nullptr.
    const Hint* SpanningHint(std::size_t k, LineExtent extent) const
    {
        for (const Hint& hint : hints_)
            if (InGap(hint, k) && Spans(hint, extent))
                return &hint;
        return nullptr;
    }

private:
    // Rules under every row or two, or under every row whose cells wrap
    // (at least kRuledRowsRun such rows in a row), separate rows, not
    // tables: the gaps between them stay open.
    void OpenRowRules(const std::vector<std::size_t>& hinted)
    {
        rowRule_.assign(closed_.size(), false);
        std::size_t seriesStart = 0;
        for (std::size_t h = 1; h <= hinted.size(); ++h) {
            const bool continues = h < hinted.size() &&
                                   (hinted[h] - hinted[h - 1] <= kRuledRowLines ||
                                    OneWrappedRow(lines_, hinted[h - 1], hinted[h] - 1)) &&
                                   std::none_of(closed_.begin() + std::ptrdiff_t(hinted[h - 1]) + 1,
                                                closed_.begin() + std::ptrdiff_t(hinted[h]),
                                                [](bool closed) { return closed; });
            if (continues)
                continue;
            if (h - 1 - seriesStart >= kRuledRowsRun)
                for (std::size_t i = HeadRuled(hinted[seriesStart]) ? seriesStart : seriesStart + 1; i + 1 < h; ++i)
                    closed_[hinted[i]] = false, rowRule_[hinted[i]] = true;
            seriesStart = h;
        }
    }

    // Whether the rule in gap k, the first of a series, rules off a head:
    // one line of two runs or more with nothing open above it.
    bool HeadRuled(std::size_t k) const
    {
        return k > 0 && lines_[k - 1].runs.size() >= 2 && (k == 1 || closed_[k - 1]);
    }

    bool InGap(const Rect& box, std::size_t k) const
    {
        const int32_t y = Middle(box.y1, box.y2);
        return (k == 0 || y > CentreY(lines_[k - 1])) && (k == lines_.size() || y < CentreY(lines_[k]));
    }

    const std::vector<TextLine>& lines_;
    const std::vector<Hint>& hints_;
    std::vector<bool> usable_;
    std::vector<bool> closed_;
    std::vector<bool> rowRule_;
};

bool CrossesAny(const TextLine& line, const std::vector<Corridor>& corridors)
{
    return std::any_of(corridors.begin(), corridors.end(),
                       [&](const Corridor& corridor) { return Crosses(line, corridor); });
}

// Grows a block from line `first` within lines first..end (all usable, no
// closed gap between them); returns its last line, or `first` when no
// block starts there.
std::size_t GrowBlock(const std::vector<TextLine>& lines, const LineGaps& gaps, std::size_t first,
                      std::size_t end, int64_t minGap)
{
    std::size_t last = first;
    for (std::size_t j = first + 1; j <= end && j - last <= kGrowLookahead && j - first < kMaxBlockLines; ++j) {
        if (!gaps.RowRule(j) && gaps.SpanningHint(j, ExtentOfLines(lines, first, j - 1)))
            break;
        if (!FindCorridors(lines, first, j, minGap).empty())
            last = j;
    }
    while (last > first) {
        const std::vector<Corridor> corridors = FindCorridors(lines, first, last, minGap);
        if (!corridors.empty() && !CrossesAny(lines[last], corridors))
            break;
        --last;
    }
    return last;
}

// Joins the header lines between a spanning hint right above the block
// and a similar hint further up (at most kMaxHeaderLines lines, none
// before `floor`), and says whether hints bracket the block.
void SnapToHints(Block& block, const std::vector<TextLine>& lines, const LineGaps& gaps, std::size_t floor)
{
    const LineExtent extent = ExtentOfLines(lines, block.first, block.last);
    const Hint* middle = gaps.SpanningHint(block.first, extent);
    if (!middle)
        return;
    const Hint* bottom = gaps.SpanningHint(block.last + 1, extent);
    block.bracketed = bottom && Similar(*middle, *bottom);
    for (std::size_t k = block.first; k > floor && block.first - k < kMaxHeaderLines && gaps.Usable(k - 1); --k) {
        const Hint* top = gaps.SpanningHint(k - 1, ExtentOfLines(lines, k - 1, block.last));
        if (top && top != middle && Similar(*top, *middle)) {
            block.bodyFirst = block.first;
            block.first = k - 1;
            block.bracketed = true;
            return;
        }
    }
}

// Whether the line keeps to the columns: it crosses no corridor and has
// text on both sides of one.
bool FitsColumns(const TextLine& line, const std::vector<Corridor>& corridors)
{
    const auto sides = [&](const Corridor& corridor) {
        return std::any_of(line.runs.begin(), line.runs.end(), [&](const TextRecord* r) { return LeftOfCorridor(*r, corridor); }) &&
               std::any_of(line.runs.begin(), line.runs.end(), [&](const TextRecord* r) { return RightOfCorridor(*r, corridor); });
    };
    return !CrossesAny(line, corridors) && std::any_of(corridors.begin(), corridors.end(), sides);
}

// Joins the rows between a spanning hint right below the block and a
// similar hint further down (totals set off by rules), at most
// kMaxTotalLines of them and none from `end` on, when each keeps to the
// body's columns.
void JoinTotalRows(Block& block, const std::vector<TextLine>& lines, const LineGaps& gaps, int64_t minGap,
                   std::size_t end)
{
    const LineExtent extent = ExtentOfLines(lines, block.bodyFirst, block.last);
    const Hint* bottom = gaps.SpanningHint(block.last + 1, extent);
    if (!bottom)
        return;
    const std::vector<Corridor> corridors = FindCorridors(lines, block.bodyFirst, block.last, minGap);
    for (std::size_t k = block.last + 1; k < end && k - block.last <= kMaxTotalLines; ++k) {
        if (!gaps.Usable(k) || (k > block.last + 1 && !gaps.Open(k)) || !FitsColumns(lines[k], corridors))
            return;
        const Hint* below = gaps.SpanningHint(k + 1, extent);
        if (below && below != bottom && Similar(*below, *bottom)) {
            block.last = k;
            block.bracketed = true;
            return;
        }
    }
}

}  // namespace

bool LeftOfCorridor(const TextRecord& run, const Corridor& corridor)
{
    return run.x2 <= Middle(corridor.x1, corridor.x2);
}

bool RightOfCorridor(const TextRecord& run, const Corridor& corridor)
{
    return run.x1 >= Middle(corridor.x1, corridor.x2);
}

bool Crosses(const TextLine& line, const Corridor& corridor)
{
    const int32_t middle = Middle(corridor.x1, corridor.x2);
    return std::any_of(line.runs.begin(), line.runs.end(),
                       [&](const TextRecord* run) { return run->x1 < middle && run->x2 > middle; });
}

int64_t MinGap(const std::vector<TextLine>& lines)
{
    return std::max<int64_t>(1, MedianLineHeight(lines) * kMinGapFifths / 5);
}

std::vector<Corridor> FindCorridors(const std::vector<TextLine>& lines, std::size_t first, std::size_t last,
                                    int64_t minGap)
{
    // Each line's runs merged into covered stretches, as +1/-1 events.
    std::vector<std::pair<int32_t, int>> events;
    const LineExtent extent = ExtentOfLines(lines, first, last);
    for (std::size_t k = first; k <= last; ++k) {
        const std::vector<TextRecord*>& runs = lines[k].runs;
        int32_t start = runs.front()->x1, end = runs.front()->x2;
        for (const TextRecord* run : runs) {
            if (run->x1 > end) {
                events.push_back({start, 1});
                events.push_back({end, -1});
                start = run->x1;
            }
            end = std::max(end, run->x2);
        }
        events.push_back({start, 1});
        events.push_back({end, -1});
    }
    std::sort(events.begin(), events.end());

    const int64_t count = int64_t(last - first + 1);
    std::vector<Corridor> open;
    int64_t covered = 0;
    for (std::size_t e = 0; e < events.size();) {
        const int32_t x = events[e].first;
        for (; e < events.size() && events[e].first == x; ++e)
            covered += events[e].second;
        if (e == events.size())
            break;
        const bool white = (count - covered) * 5 >= count * kCorridorOpenFifths;
        if (!white)
            continue;
        if (!open.empty() && open.back().x2 == x)
            open.back().x2 = events[e].first;
        else
            open.push_back({x, events[e].first});
    }

    std::vector<Corridor> corridors;
    for (const Corridor& corridor : open) {
        if (corridor.x1 <= extent.left || corridor.x2 >= extent.right)
            continue;
        if (Length(corridor.x1, corridor.x2) < minGap && !PartsNumberColumns(lines, first, last, corridor, minGap))
            continue;
        int bothSides = 0;
        for (std::size_t k = first; k <= last; ++k) {
            const std::vector<TextRecord*>& runs = lines[k].runs;
            const bool left = std::any_of(runs.begin(), runs.end(), [&](const TextRecord* r) { return LeftOfCorridor(*r, corridor); });
            const bool right = std::any_of(runs.begin(), runs.end(), [&](const TextRecord* r) { return RightOfCorridor(*r, corridor); });
            bothSides += left && right;
        }
        if (bothSides >= 2)
            corridors.push_back(corridor);
    }
    return corridors;
}

std::vector<Block> FindBlocks(const std::vector<TextLine>& lines, const Candidates& candidates)
{
    std::vector<Block> blocks;
    if (lines.size() < 2)
        return blocks;
    const LineGaps gaps(lines, candidates);
    const int64_t minGap = MinGap(lines);
    std::size_t floor = 0;  // the first line a header may take
    for (std::size_t first = 0; first < lines.size();) {
        if (!gaps.Usable(first)) {
            floor = ++first;
            continue;
        }
        std::size_t end = first;
        while (end + 1 < lines.size() && gaps.Usable(end + 1) && gaps.Open(end + 1))
            ++end;
        const std::size_t last = GrowBlock(lines, gaps, first, end, minGap);
        if (last == first) {
            ++first;
            continue;
        }
        Block block;
        block.first = block.bodyFirst = first;
        block.last = last;
        SnapToHints(block, lines, gaps, floor);
        // A header that joins takes the lines of the blocks found in it.
        while (!blocks.empty() && blocks.back().last >= block.first) {
            Block& earlier = blocks.back();
            if (earlier.first + 1 >= block.first) {
                blocks.pop_back();
                continue;
            }
            earlier.last = block.first - 1;
            if (earlier.bodyFirst > earlier.last)
                earlier.bodyFirst = earlier.first;
        }
        floor = block.first;
        first = last + 1;
        blocks.push_back(std::move(block));
    }
    // Totals join once every header has found its body, and never take
    // the lines of the next block.
    for (std::size_t b = 0; b < blocks.size(); ++b)
        JoinTotalRows(blocks[b], lines, gaps, minGap, b + 1 < blocks.size() ? blocks[b + 1].first : lines.size());
    for (Block& block : blocks) {
        block.corridors = FindCorridors(lines, block.first, block.last, minGap);
        for (std::size_t k = block.first; k <= block.last; ++k)
            block.crossing.push_back(CrossesAny(lines[k], block.corridors));
    }
    return blocks;
}

}  // namespace gridwise
