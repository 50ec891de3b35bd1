#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "whitespace_types.h"

namespace gridwise {

// The runs the search works on once fixed-width text is taken apart.
struct CutRuns {
    // The candidates in their order, each cut run replaced by its pieces.
    std::vector<TextRecord*> runs;
    // Runs drawn with rule characters ("-----", "=====", "_____"), as
    // horizontal hints through their middle.
    std::vector<Hint> ruleHints;
    // Every run that was cut or dropped, with its pieces left to right
    // (none for a rule).
    std::unordered_map<const TextRecord*, std::vector<TextRecord*>> replaced;
    // The pieces; the page never sees them, each goes to the table whose
    // cell holds it.
    std::vector<std::unique_ptr<RunPiece>> pieces;
};

// A leader: at least this many dots in a row, single blanks allowed
// between them (three are an ellipsis).
inline constexpr std::size_t kLeaderDots = 4;
// A gap of two or more blanks inside a run is a column gap when at least
// kAlignedLines other lines among the kAlignWindow lines above and below
// leave white space there too.
inline constexpr std::size_t kAlignedLines = 2;
inline constexpr std::size_t kAlignWindow = 4;

// Takes the candidate runs apart where fixed-width text hides columns:
// a run is cut at each gap of two or more blanks that lines up with white
// space in neighbouring lines, leader dots are cut out (they belong to no
// cell), and a run of only '-', '=' or '_' characters at least
// kHintMinLength wide is a rule, not text. Positions inside a run are
// estimated from its width per character. `lines` are the runs grouped
// into lines; gaps between runs count as white space from minGap on.
CutRuns CutFixedWidthRuns(const std::vector<TextRecord*>& runs, const std::vector<TextLine>& lines,
                          int64_t minGap);

// Hands each piece that a cell of a table holds to that table, and each
// run left out whole (leaders, rules) to the table whose box holds its
// middle; the other pieces are freed with `cut`.
void GivePiecesToTables(CutRuns& cut, const std::vector<Table*>& tables);

// The texts a table's cells take: the page's texts with each run that was
// cut replaced by its pieces, and the rules and leaders left out.
std::vector<TextRecord*> TextsToPlace(const std::vector<TextRecord*>& texts, const CutRuns& cut);

}  // namespace gridwise
