#pragma once

#include <cstddef>
#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// A corridor must stay open in this share of a block's lines (in fifths),
// so that a title or a spanning header line does not close it.
inline constexpr int64_t kCorridorOpenFifths = 4;
// The narrowest corridor, in fifths of the median line height.
inline constexpr int64_t kMinGapFifths = 4;
// Lines further apart than this many median line distances never share
// a block.
inline constexpr int64_t kMaxDistanceFactor = 2;
// How many lines a block may try past its last valid end before it stops
// growing (a section row closes every corridor until enough rows follow).
inline constexpr std::size_t kGrowLookahead = 3;
// Hints with at most kRuledRowLines lines between them, kRuledRowsRun
// times in a row, rule the rows of one table.
inline constexpr std::size_t kRuledRowLines = 2;
inline constexpr std::size_t kRuledRowsRun = 3;
// The most rows (totals) that join a table from between the rule under
// its body and a similar rule below.
inline constexpr std::size_t kMaxTotalLines = 3;
// A block grows to at most this many lines (a longer table becomes several
// tables one after the other), which bounds the work on a page of
// thousands of lines.
inline constexpr std::size_t kMaxBlockLines = 200;
// The most header lines that join a table from between two hints.
inline constexpr std::size_t kMaxHeaderLines = 6;

// The corridors of lines first..last: x-intervals strictly inside the
// lines' text, at least minGap wide (narrower between columns of
// numbers), white in at least four fifths of the
// lines, with text on both sides in at least two of them; left to right.
std::vector<Corridor> FindCorridors(const std::vector<TextLine>& lines, std::size_t first, std::size_t last,
                                    int64_t minGap);

// Whether the run lies left or right of the corridor's middle; sides are
// taken from the middle as a corridor open in most lines may reach into
// the runs of a few.
bool LeftOfCorridor(const TextRecord& run, const Corridor& corridor);
bool RightOfCorridor(const TextRecord& run, const Corridor& corridor);

// Whether a run of the line covers the corridor's middle (a corridor open
// in most lines may reach into the runs of a few).
bool Crosses(const TextLine& line, const Corridor& corridor);

// The narrowest corridor for these lines.
int64_t MinGap(const std::vector<TextLine>& lines);

// Walks down the lines and returns the blocks that may be tables: runs of
// consecutive lines that share a corridor, never across a large gap, a
// ruled table or a hint that spans both neighbouring lines; lines that
// cross every corridor at a block's end are left out. Header lines between
// two hints of similar extent join the block below them, and rows that
// keep to its columns between two similar hints join the block above
// them. Each block comes with its corridors and crossing lines.
std::vector<Block> FindBlocks(const std::vector<TextLine>& lines, const Candidates& candidates);

}  // namespace gridwise
