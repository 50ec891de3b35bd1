#include "whitespace_tables.h"

#include <algorithm>

#include "detect_tables.h"
#include "whitespace_areas.h"
#include "whitespace_candidates.h"
#include "whitespace_columns.h"
#include "whitespace_lines.h"
#include "whitespace_rejection.h"
#include "whitespace_rows.h"

namespace gridwise {

namespace {

// Puts the table before the first table with cells that starts below it.
void InsertInReadingOrder(std::vector<Table*>& tables, Table* table)
{
    const auto below = std::find_if(tables.begin(), tables.end(),
                                    [&](const Table* other) { return !other->cells.empty() && other->y1 > table->y1; });
    tables.insert(below, table);
}

}  // namespace

int FindWhitespaceTables(PageRecord& page)
{
    const Candidates candidates = FindCandidates(page);
    const std::vector<TextLine> lines = GroupLines(candidates.runs);
    const int64_t minGap = MinGap(lines);
    std::vector<Table*> found;
    for (const Block& block : FindBlocks(lines, candidates)) {
        if (RejectionOf(block, lines, page) != Rejection::kNone)
            continue;
        const std::vector<int32_t> separators = ColumnSeparators(block, lines, candidates.hints.verticals, minGap);
        if (separators.empty())
            continue;
        found.push_back(BuildWhitespaceTable(block, lines, separators));
    }
    DisbandWeakTables(candidates, found);
    PlaceTexts(found, page.texts->items);
    for (Table* table : found)
        InsertInReadingOrder(page.tables->items, table);
    return 0;
}

}  // namespace gridwise
