/*
 * Finds the tallest white gutter that separates columns of text among a set of runs. TallestGutter
 * groups the runs into lines and merges each line's runs into segments wherever the gaps are
 * narrower than MinGap. WhiteStrips then sweeps down the lines, intersecting each line's white
 * intervals with the strips still open, to yield every maximal white strip of enough lines.
 * PartsTextColumns keeps only the strips with enough prose beside them, and the tallest survivor,
 * then the widest, is boxed with BoxOfLines.
 */
#include "text_gutters.h"

#include <algorithm>
#include <tuple>

#include "page_regions.h"
#include "run_text.h"
#include "whitespace_areas.h"
#include "whitespace_lines.h"
#include "whitespace_rejection.h"

namespace gridwise {

namespace {

struct Interval {
    int32_t x1, x2;
};

// The white intervals of one line within left..right, at least minGap wide.
std::vector<Interval> WhiteOf(const std::vector<LineSegment>& segments, int32_t left, int32_t right, int64_t minGap)
{
    std::vector<Interval> white;
    // from trails the rightmost text end seen so far. With left 0, right 100, segments 10..20 and
    // 50..60 and minGap 5, the result is 0..10, 20..50 and 60..100.
    int32_t from = left;
    const auto add = [&](int32_t to) {
        // The difference is taken in 64 bits, so widely separated int32 ends cannot overflow.
        if (int64_t(to) - from >= minGap)
            white.push_back({from, to});
    };
    for (const LineSegment& segment : segments) {
        add(segment.x1);
        // max keeps from from moving left when a segment ends inside an earlier one.
        from = std::max(from, segment.x2);
    }
    add(right);
    return white;
}

// What lies beside the strip in one line: the segment next to it on the
// left (or null) and on the right.
struct Beside {
    const LineSegment* left = nullptr;
    const LineSegment* right = nullptr;
};

Beside BesideStrip(const WhiteStrip& strip, const std::vector<LineSegment>& segments)
{
    Beside beside;
    for (const LineSegment& segment : segments) {
        // Segments run left to right, so the last one ending at or before the strip is its nearest
        // left neighbour, and the first starting at or after its end is the nearest right one.
        if (segment.x2 <= strip.x1)
            beside.left = &segment;
        else if (segment.x1 >= strip.x2 && !beside.right)
            beside.right = &segment;
    }
    return beside;
}

bool Prose(const LineSegment* segment)
{
    return segment && segment->words >= kWordyWords;
}

// Whether at least parts/whole of `lines` are prose.
bool ProseShare(std::size_t prose, std::size_t lines, std::size_t parts, std::size_t whole)
{
    // The test is cross-multiplied to stay in integers: with parts 2 and whole 3, 4 prose lines of
    // 6 pass (12 >= 12) and 3 do not.
    return prose * whole >= lines * parts;
}

}  // namespace

std::vector<LineSegment> SegmentsOf(const TextLine& line, int64_t minGap)
{
    std::vector<LineSegment> segments;
    for (const TextRecord* run : line.runs) {
        const std::size_t words = WordCount(TextOf(*run));
        // A run starting within minGap of the current segment's end extends it; max keeps the
        // right end when the run ends inside the segment.
        if (!segments.empty() && int64_t(run->x1) - segments.back().x2 < minGap) {
            segments.back().x2 = std::max(segments.back().x2, run->x2);
            segments.back().words += words;
        } else {
            segments.push_back({run->x1, run->x2, words});
        }
    }
    return segments;
}

std::vector<WhiteStrip> WhiteStrips(const std::vector<std::vector<LineSegment>>& segments, int32_t left, int32_t right,
                                    int64_t minGap)
{
    std::vector<WhiteStrip> strips, open;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const std::vector<Interval> white = WhiteOf(segments[k], left, right, minGap);
        std::vector<WhiteStrip> next;
        // Each open strip continues into every white interval of this line that it overlaps by at
        // least minGap, narrowed to the overlap and keeping its start line.
        for (const WhiteStrip& strip : open) {
            bool whole = false;
            for (const Interval& interval : white) {
                const int32_t x1 = std::max(strip.x1, interval.x1), x2 = std::min(strip.x2, interval.x2);
                if (int64_t(x2) - x1 < minGap)
                    continue;
                next.push_back({x1, x2, strip.first, k});
                whole = whole || (x1 == strip.x1 && x2 == strip.x2);
            }
            // When no continuation keeps the strip's full width, it can grow no further down at
            // that width, so it is emitted if it spans enough lines.
            if (!whole && strip.last - strip.first + 1 >= kGutterSideLines)
                strips.push_back(strip);
        }
        // Each interval also opens a new strip at this line, so strips that start lower are found
        // too.
        for (const Interval& interval : white)
            next.push_back({interval.x1, interval.x2, k, k});
        // The same strip reached from several starts keeps its earliest.
        std::sort(next.begin(), next.end(),
                  [](const WhiteStrip& a, const WhiteStrip& b) { return std::tie(a.x1, a.x2, a.first) < std::tie(b.x1, b.x2, b.first); });
        // After the sort, equal extents sit together with the earliest start first, and only that
        // one, the tallest, is kept.
        open.clear();
        for (const WhiteStrip& strip : next)
            if (open.empty() || open.back().x1 != strip.x1 || open.back().x2 != strip.x2)
                open.push_back(strip);
    }
    // Strips still open after the last line end there.
    for (const WhiteStrip& strip : open)
        if (strip.last - strip.first + 1 >= kGutterSideLines)
            strips.push_back(strip);
    return strips;
}

bool PartsTextColumns(const WhiteStrip& strip, const std::vector<std::vector<LineSegment>>& segments)
{
    std::size_t leftLines = 0, rightLines = 0, leftProse = 0, rightProse = 0, level = 0;
    for (std::size_t k = strip.first; k <= strip.last; ++k) {
        const Beside beside = BesideStrip(strip, segments[k]);
        leftLines += beside.left != nullptr;
        rightLines += beside.right != nullptr;
        leftProse += Prose(beside.left);
        rightProse += Prose(beside.right);
        // level counts the lines with text on both sides of the strip.
        level += beside.left && beside.right;
    }
    if (leftLines < kGutterSideLines || rightLines < kGutterSideLines)
        return false;
    const bool leftText = ProseShare(leftProse, leftLines, kTwoColumnsProseHalves, 2);
    const bool rightText = ProseShare(rightProse, rightLines, kTwoColumnsProseHalves, 2);
    const bool leftColumn = ProseShare(leftProse, leftLines, kBesideProseThirds, 3);
    const bool rightColumn = ProseShare(rightProse, rightLines, kBesideProseThirds, 3);
    // The second and third cases accept a prose column beside something whose lines mostly do not
    // stand level with its own.
    return (leftText && rightText) || (leftColumn && level * 2 < rightLines) ||
           (rightColumn && level * 2 < leftLines);
}

std::optional<Rect> TallestGutter(const std::vector<TextRecord*>& runs)
{
    if (runs.empty())
        return std::nullopt;
    const std::vector<TextLine> lines = GroupLines(runs);
    const int64_t minGap = MinGap(lines);
    std::vector<std::vector<LineSegment>> segments;
    // left..right spans every line, so white space at the ends of shorter lines can join a strip.
    int32_t left = lines.front().left, right = lines.front().right;
    for (const TextLine& line : lines) {
        segments.push_back(SegmentsOf(line, minGap));
        left = std::min(left, line.left);
        right = std::max(right, line.right);
    }
    std::optional<WhiteStrip> tallest;
    for (const WhiteStrip& strip : WhiteStrips(segments, left, right, minGap)) {
        // Equal heights go to the wider strip. Tallness is tested first, so PartsTextColumns runs
        // only for strips that would replace the current best.
        const bool taller = !tallest || strip.last - strip.first > tallest->last - tallest->first ||
                            (strip.last - strip.first == tallest->last - tallest->first &&
                             int64_t(strip.x2) - strip.x1 > int64_t(tallest->x2) - tallest->x1);
        if (taller && PartsTextColumns(strip, segments))
            tallest = strip;
    }
    if (!tallest)
        return std::nullopt;
    const Rect box = BoxOfLines(lines, tallest->first, tallest->last);
    return Rect{tallest->x1, box.y1, tallest->x2, box.y2};
}

}  // namespace gridwise
