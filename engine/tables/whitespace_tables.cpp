#include "whitespace_tables.h"

#include <algorithm>
#include <optional>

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

// The part of a hint inside the area: a rule drawn across a gutter, under
// the heads of two tables side by side, serves the table on each side.
std::optional<Hint> ClippedTo(const Hint& hint, const Rect& area)
{
    const Hint part{std::max(hint.x1, area.x1), std::max(hint.y1, area.y1), std::min(hint.x2, area.x2),
                    std::min(hint.y2, area.y2)};
    if (part.x1 > part.x2 || part.y1 > part.y2)
        return std::nullopt;
    return part;
}

void AddClipped(const std::vector<Hint>& hints, const Rect& area, std::vector<Hint>& local)
{
    for (const Hint& hint : hints)
        if (const std::optional<Hint> part = ClippedTo(hint, area))
            local.push_back(*part);
}

// The candidates of one region: its runs, the parts of hints inside its
// area or within `reach` above or below it (the rules over and under the
// text of a table cut off by a gutter), the ruled tables that reach across
// into it.
Candidates InRegion(const Candidates& candidates, const Region& region, int32_t reach)
{
    Candidates local;
    local.runs = region.runs;
    const Rect& area = region.area;
    const Rect reached{area.x1, area.y1 - reach, area.x2, area.y2 + reach};
    AddClipped(candidates.hints.horizontals, reached, local.hints.horizontals);
    AddClipped(candidates.hints.verticals, reached, local.hints.verticals);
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
    const std::vector<TextLine> lines = GroupLines(region.runs);
    // Rules a line away from the region's text still rule it; the reach is
    // capped so that a region of sparse lines takes no rule far off.
    const Candidates local =
        InRegion(candidates, region, int32_t(std::min<int64_t>(MedianLineDistance(lines), kHintMinLength)));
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
