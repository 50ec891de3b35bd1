#include "whitespace_tables.h"

#include <algorithm>

#include "detect_tables.h"
#include "whitespace_areas.h"
#include "whitespace_candidates.h"
#include "whitespace_columns.h"
#include "whitespace_findings.h"
#include "whitespace_lines.h"
#include "whitespace_rejection.h"
#include "whitespace_rows.h"
#include "whitespace_run_pieces.h"

namespace gridwise {

namespace {

// Puts the table before the first table with cells that starts below it.
void InsertInReadingOrder(std::vector<Table*>& tables, Table* table)
{
    const auto below = std::find_if(tables.begin(), tables.end(),
                                    [&](const Table* other) { return !other->cells.empty() && other->y1 > table->y1; });
    tables.insert(below, table);
}

// The block as a picture shows it: the box of its lines and its corridors.
WhitespaceBlock Weighed(const Block& block, const std::vector<TextLine>& lines, Rejection rejection)
{
    const LineExtent extent = ExtentOfLines(lines, block.first, block.last);
    Rect area{extent.left, lines[block.first].top, extent.right, lines[block.last].bottom};
    for (std::size_t k = block.first; k <= block.last; ++k) {
        area.y1 = std::min(area.y1, lines[k].top);
        area.y2 = std::max(area.y2, lines[k].bottom);
    }
    return {area, block.corridors, rejection};
}

}  // namespace

void FindWhitespaceTables(PageRecord& page, WhitespaceFindings* findings)
{
    Candidates candidates = FindCandidates(page);
    std::vector<TextLine> lines = GroupLines(candidates.runs);
    CutRuns cut = CutFixedWidthRuns(candidates.runs, lines, MinGap(lines));
    if (!cut.replaced.empty()) {
        candidates.runs = cut.runs;
        candidates.hints.horizontals.insert(candidates.hints.horizontals.end(), cut.ruleHints.begin(),
                                            cut.ruleHints.end());
        JoinHintPieces(candidates.hints.horizontals);
        lines = GroupLines(candidates.runs);
    }
    const int64_t minGap = MinGap(lines);
    if (findings)
        *findings = {candidates.hints, {}};
    std::vector<Table*> found;
    for (const Block& block : FindBlocks(lines, candidates)) {
        Rejection rejection = RejectionOf(block, lines, page);
        std::vector<int32_t> separators;
        if (rejection == Rejection::kNone) {
            separators = ColumnSeparators(block, lines, candidates.hints.verticals, minGap);
            if (separators.empty())
                rejection = Rejection::kNoColumns;
        }
        if (findings)
            findings->blocks.push_back(Weighed(block, lines, rejection));
        if (rejection == Rejection::kNone)
            found.push_back(BuildWhitespaceTable(block, lines, separators));
    }
    DisbandWeakTables(candidates, found);
    PlaceTexts(found, TextsToPlace(page.texts->items, cut));
    GivePiecesToTables(cut, found);
    for (Table* table : found)
        InsertInReadingOrder(page.tables->items, table);
}

}  // namespace gridwise
