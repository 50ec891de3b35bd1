#pragma once

#include <optional>
#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// A gutter has text beside it, on each side, in at least this many lines.
inline constexpr std::size_t kGutterSideLines = 6;
// The share of a side's lines that must be prose: half on both sides of a
// gutter between two text columns, two thirds on one side of a gutter
// between a text column and a table or figure.
inline constexpr std::size_t kTwoColumnsProseHalves = 1;
inline constexpr std::size_t kBesideProseThirds = 2;

// A stretch of a text line between white gaps at least minGap wide, and
// the words it holds.
struct LineSegment {
    int32_t x1, x2;
    std::size_t words;
};

// The line's runs merged into segments, left to right: runs closer than
// minGap belong to one segment.
std::vector<LineSegment> SegmentsOf(const TextLine& line, int64_t minGap);

// A white strip: x1..x2 is white in lines first..last (indices into the
// lines it was found in).
struct WhiteStrip {
    int32_t x1, x2;
    std::size_t first, last;
};

// Every maximal white strip at least minGap wide down through at least
// kGutterSideLines consecutive lines: no line of its range has text in it,
// and it can grow neither across nor down.
std::vector<WhiteStrip> WhiteStrips(const std::vector<std::vector<LineSegment>>& segments, int32_t left, int32_t right,
                                    int64_t minGap);

// Whether the strip parts text columns: text lies beside it, on each side,
// in at least kGutterSideLines of its lines, and either both sides are
// prose in at least half their lines (two columns of text), or one side
// is prose in at least two thirds of its lines while fewer than half the
// other side's lines stand level with its lines (a table or figure beside
// a text column, its rows not level with the text's). The side's text in
// a line is the segment next to the strip; it is prose when it holds
// kWordyWords words or more.
bool PartsTextColumns(const WhiteStrip& strip, const std::vector<std::vector<LineSegment>>& segments);

// The tallest gutter among the runs, as a box: its strip across, the top
// of its first line to the bottom of its last line down; none when no
// strip parts text columns.
std::optional<Rect> TallestGutter(const std::vector<TextRecord*>& runs);

}  // namespace gridwise
