#pragma once

#include "table_types.h"
#include "whitespace_types.h"

namespace gridwise {

// Strokes at most this thick and at least this long are hints.
inline constexpr int32_t kHintMaxThickness = 3;
inline constexpr int32_t kHintMinLength = 40;
// Pieces of one rule: level within this, and at most this far apart.
inline constexpr int32_t kHintLevelTolerance = 1;
inline constexpr int32_t kHintJoinGap = 2;

// What the search may use. A ruled table (one with cells) bounds it unless
// it is weak: a single column of cells (shaded bands, a frame around the
// page), a box with runs beside its rows (a few rules that happen to
// close cells inside a larger table) or a table given its sides because
// its rules stop short whose cells hold stacks of lines; weak tables are listed, their runs
// and strokes are candidates. Runs: those whose centre lies in no other
// ruled table, in the page's text order (the intake has already left out
// blank runs). Hints: painted paths thin and long enough whose middle lies
// in no such table, horizontal pieces of one rule joined, each list top
// to bottom.
Candidates FindCandidates(PageRecord& page);

// Joins horizontal hints that lie level and touch or nearly touch (a rule
// drawn in pieces) and sorts them top to bottom.
void JoinHintPieces(std::vector<Hint>& horizontals);

// Takes the cells off every weak table that a white-space table overlaps
// in height, so the page walk meets only the white-space table there.
void DisbandWeakTables(const Candidates& candidates, const std::vector<Table*>& found);

}  // namespace gridwise
