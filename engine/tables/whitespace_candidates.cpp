#include "whitespace_candidates.h"

#include <algorithm>

#include "cell_lines.h"
#include "compare.h"
#include "detect_tables.h"
#include "open_sides.h"
#include "prose_beside.h"
#include "stacked_rows.h"

namespace gridwise {

namespace {

// Cell edges this close to the table's sides are on them.
constexpr int32_t kSideTolerance = 3;
// A ruled table with at least this many runs beside its rows does not
// bound the text around it.
constexpr std::size_t kRunsBesideWeak = 2;

Rect BoxOf(const Table& table)
{
    return {table.x1, table.y1, table.x2, table.y2};
}

bool InBox(int32_t x, int32_t y, const Rect& box)
{
    return PointVsBox(x, y, box.x1, box.y1, box.x2, box.y2) == kInside;
}

bool InAnyBox(int32_t x, int32_t y, const std::vector<Rect>& boxes)
{
    return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& box) { return InBox(x, y, box); });
}

bool SingleColumn(const Table& table)
{
    return std::all_of(table.cells.begin(), table.cells.end(), [&](const Cell* cell) {
        return CompareTol(cell->x1, table.x1, kSideTolerance) == 0 && CompareTol(cell->x2, table.x2, kSideTolerance) == 0;
    });
}

// A table given a side because its rules stop short, most of whose lines
// of text sit in stacks in its cells: its rows are not ruled, so a table
// laid out by white space found over it reads the rows better.
bool OpenWithUnruledRows(const Table& table)
{
    if (!HasAddedSide(table))
        return false;
    std::size_t lines = 0;
    std::size_t stacked = 0;
    for (const Cell* cell : table.cells) {
        const std::size_t cellLines = CellLineMiddles(*cell).size();
        lines += cellLines;
        stacked += cellLines >= kStackDepth ? cellLines : 0;
    }
    return stacked * 2 > lines;
}

// Runs at the height of the table's rows, left or right of it, that no
// table with cells holds.
std::size_t RunsBeside(const Table& table, const std::vector<TextRecord*>& texts, const std::vector<Rect>& allBoxes)
{
    std::size_t count = 0;
    for (const TextRecord* text : texts) {
        const int32_t x = Middle(text->x1, text->x2);
        const int32_t y = Middle(text->y1, text->y2);
        const int code = PointVsBox(x, y, table.x1, table.y1, table.x2, table.y2);
        count += (code == kLeftOf || code == kRightOf) && !InAnyBox(x, y, allBoxes);
    }
    return count;
}

}  // namespace

Candidates FindCandidates(PageRecord& page)
{
    Candidates found;
    std::vector<Rect> allBoxes;
    for (const Table* table : page.tables->items)
        if (!table->cells.empty())
            allBoxes.push_back(BoxOf(*table));
    for (Table* table : page.tables->items) {
        if (table->cells.empty())
            continue;
        if (SingleColumn(*table) || OpenWithUnruledRows(*table) || HoldsLinedUpStacks(*table) ||
            (RunsBeside(*table, page.texts->items, allBoxes) >= kRunsBesideWeak &&
             !HasProseBeside(*table, page.texts->items)))
            found.weakTables.push_back(table);
        else
            found.ruledBoxes.push_back(BoxOf(*table));
    }

    for (TextRecord* text : page.texts->items)
        if (!InAnyBox(Middle(text->x1, text->x2), Middle(text->y1, text->y2), found.ruledBoxes))
            found.runs.push_back(text);

    for (const PathRecord* path : page.paths->items) {
        if (path->paint == 0)
            continue;
        const int64_t w = int64_t(path->x2) - path->x1;
        const int64_t h = int64_t(path->y2) - path->y1;
        if (std::min(w, h) < 0 || std::min(w, h) > kHintMaxThickness || std::max(w, h) < kHintMinLength)
            continue;
        if (InAnyBox(Middle(path->x1, path->x2), Middle(path->y1, path->y2), found.ruledBoxes))
            continue;
        (w >= h ? found.hints.horizontals : found.hints.verticals)
            .push_back({path->x1, path->y1, path->x2, path->y2});
    }
    JoinHintPieces(found.hints.horizontals);
    const auto byTop = [](const Hint& a, const Hint& b) { return a.y1 < b.y1 || (a.y1 == b.y1 && a.x1 < b.x1); };
    std::sort(found.hints.verticals.begin(), found.hints.verticals.end(), byTop);
    return found;
}

void JoinHintPieces(std::vector<Hint>& horizontals)
{
    std::sort(horizontals.begin(), horizontals.end(), [](const Hint& a, const Hint& b) {
        const int32_t ya = Middle(a.y1, a.y2), yb = Middle(b.y1, b.y2);
        return ya < yb || (ya == yb && a.x1 < b.x1);
    });
    std::vector<Hint> joined;
    for (const Hint& hint : horizontals) {
        if (!joined.empty()) {
            Hint& last = joined.back();
            const bool level = CompareTol(Middle(last.y1, last.y2), Middle(hint.y1, hint.y2), kHintLevelTolerance) == 0;
            // Level pieces sort by their middles, so the left one may come
            // second.
            const bool touch = int64_t(hint.x1) <= int64_t(last.x2) + kHintJoinGap &&
                               int64_t(last.x1) <= int64_t(hint.x2) + kHintJoinGap;
            if (level && touch) {
                last.x1 = std::min(last.x1, hint.x1);
                last.x2 = std::max(last.x2, hint.x2);
                last.y1 = std::min(last.y1, hint.y1);
                last.y2 = std::max(last.y2, hint.y2);
                continue;
            }
        }
        joined.push_back(hint);
    }
    horizontals = std::move(joined);
}

void DisbandWeakTables(const Candidates& candidates, const std::vector<Table*>& found)
{
    for (Table* weak : candidates.weakTables) {
        const bool overlapped = std::any_of(found.begin(), found.end(), [&](const Table* table) {
            return table->y1 <= weak->y2 && table->y2 >= weak->y1;
        });
        if (!overlapped)
            continue;
        for (Cell* cell : weak->cells)
            delete cell;
        weak->cells.clear();
    }
}

}  // namespace gridwise
