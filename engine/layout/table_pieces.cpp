#include "table_pieces.h"

#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace gridwise {

namespace {

// Wide enough for any box: each side is below 2^32.
uint64_t Area(const Table& table)
{
    return uint64_t(std::abs(int64_t(table.x2) - table.x1)) * uint64_t(std::abs(int64_t(table.y2) - table.y1));
}

}  // namespace

TablePieces CutIntoPieces(const std::vector<TextRecord*>& texts, const std::vector<Table*>& tables)
{
    // A table set in a cell of another owns its texts: it is written as
    // rows of its own too. A cell that holds a piece of a run cut at its
    // blank columns holds that run of the page; leaders and rules left out
    // of the cells belong to the table around them.
    std::unordered_map<const TextRecord*, const Table*> owner;
    for (const Table* table : tables) {
        std::unordered_map<const TextRecord*, const TextRecord*> runOf;
        for (const auto& piece : table->runPieces)
            runOf[&piece->record] = piece->run;
        for (const Cell* cell : table->cells)
            for (const TextRecord* text : cell->texts) {
                const auto piece = runOf.find(text);
                const Table*& current = owner[piece == runOf.end() ? text : piece->second];
                if (!current || Area(*table) < Area(*current))
                    current = table;
            }
        for (const TextRecord* run : table->leftOutRuns)
            owner.emplace(run, table);
    }
    TablePieces cut;
    std::unordered_set<const Table*> written;
    for (TextRecord* text : texts) {
        const auto found = owner.find(text);
        if (found == owner.end()) {
            if (cut.pieces.empty() || cut.pieces.back().table)
                cut.pieces.push_back({nullptr, cut.freeTexts.size(), cut.freeTexts.size()});
            cut.pieces.back().last = cut.freeTexts.size();
            cut.freeTexts.push_back(text);
        } else if (written.insert(found->second).second) {
            cut.pieces.push_back({found->second, 0, 0});
        }
    }
    return cut;
}

}  // namespace gridwise
