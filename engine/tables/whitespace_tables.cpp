#include "whitespace_tables.h"

#include <algorithm>

#include "compare.h"
#include "detect_tables.h"
#include "page_regions.h"
#include "side_by_side.h"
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

bool InArea(const Rect& box, const Rect& area)
{
    const int32_t x = Middle(box.x1, box.x2), y = Middle(box.y1, box.y2);
    return x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
}

// The candidates of one region: its runs, the hints whose middles lie in
// its area, the ruled tables that reach across into it.
Candidates InRegion(const Candidates& candidates, const Region& region)
{
    Candidates local;
    local.runs = region.runs;
    for (const Hint& hint : candidates.hints.horizontals)
        if (InArea(hint, region.area))
            local.hints.horizontals.push_back(hint);
    for (const Hint& hint : candidates.hints.verticals)
        if (InArea(hint, region.area))
            local.hints.verticals.push_back(hint);
    for (const Rect& box : candidates.ruledBoxes)
        if (box.x2 >= region.area.x1 && box.x1 <= region.area.x2)
            local.ruledBoxes.push_back(box);
    return local;
}

// Cuts fixed-width runs at their blank columns; the pieces replace the runs
// in the search and the rules drawn with characters join the hints.
CutRuns CutBlankColumns(Candidates& candidates)
{
    const std::vector<TextLine> lines = GroupLines(candidates.runs);
    CutRuns cut = CutFixedWidthRuns(candidates.runs, lines, MinGap(lines));
    if (!cut.replaced.empty()) {
        candidates.runs = cut.runs;
        candidates.hints.horizontals.insert(candidates.hints.horizontals.end(), cut.ruleHints.begin(),
                                            cut.ruleHints.end());
        JoinHintPieces(candidates.hints.horizontals);
    }
    return cut;
}

// The search inside one region: lines, blocks by corridors, the tests that
// reject a block, columns, rows. When a block holds two tables side by
// side, returns the gutter between them and builds nothing.
std::optional<Rect> SearchRegion(const Region& region, const Candidates& candidates, const PageRecord& page,
                                 WhitespaceFindings* findings, std::vector<Table*>& found)
{
    const Candidates local = InRegion(candidates, region);
    const std::vector<TextLine> lines = GroupLines(local.runs);
    const int64_t minGap = MinGap(lines);
    const std::vector<Block> blocks = FindBlocks(lines, local);
    std::vector<Rejection> rejections;
    for (const Block& block : blocks) {
        rejections.push_back(RejectionOf(block, lines, page));
        if (rejections.back() != Rejection::kNone)
            continue;
        if (const std::optional<Rect> gutter = SideBySideGutter(block, lines))
            return gutter;
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        Rejection rejection = rejections[b];
        std::vector<int32_t> separators;
        if (rejection == Rejection::kNone) {
            separators = ColumnSeparators(block, lines, local.hints.verticals, minGap);
            if (separators.empty())
                rejection = Rejection::kNoColumns;
        }
        if (findings)
            findings->blocks.push_back({BoxOfLines(lines, block.first, block.last), block.corridors, rejection});
        if (rejection == Rejection::kNone)
            found.push_back(BuildWhitespaceTable(block, lines, separators));
    }
    return std::nullopt;
}

}  // namespace

void FindWhitespaceTables(PageRecord& page, WhitespaceFindings* findings)
{
    Candidates candidates = FindCandidates(page);
    CutRuns cut = CutBlankColumns(candidates);
    if (findings)
        *findings = {};
    PageLayout layout = ReadPageLayout(candidates.runs, page);
    std::vector<Table*> found;
    std::vector<Region>& pending = layout.regions;
    std::vector<Region> searched;
    while (!pending.empty()) {
        Region region = std::move(pending.back());
        pending.pop_back();
        const std::optional<Rect> gutter = SearchRegion(region, candidates, page, findings, found);
        if (!gutter) {
            searched.push_back(std::move(region));
            continue;
        }
        // The gutter has a table on each side, so every part is smaller
        // than the region and the cutting ends.
        layout.gutters.push_back(*gutter);
        for (Region& part : CutAtGutter(region, *gutter))
            if (!part.runs.empty())
                pending.push_back(std::move(part));
    }
    if (findings) {
        findings->hints = candidates.hints;
        findings->gutters = layout.gutters;
        for (const Region& region : searched)
            findings->regions.push_back(region.area);
        std::sort(findings->blocks.begin(), findings->blocks.end(),
                  [](const WhitespaceBlock& a, const WhitespaceBlock& b) { return a.area.y1 < b.area.y1; });
    }
    DisbandWeakTables(candidates, found);
    PlaceTexts(found, TextsToPlace(page.texts->items, cut));
    GivePiecesToTables(cut, found);
    std::sort(found.begin(), found.end(),
              [](const Table* a, const Table* b) { return a->y1 < b->y1 || (a->y1 == b->y1 && a->x1 < b->x1); });
    for (Table* table : found)
        InsertInReadingOrder(page.tables->items, table);
}

}  // namespace gridwise
