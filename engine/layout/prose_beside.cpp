#include "prose_beside.h"

#include <map>

#include "compare.h"
#include "detect_tables.h"
#include "run_text.h"
#include "whitespace_rejection.h"

namespace gridwise {

namespace {

// Texts whose middles lie this close share a line.
constexpr int32_t kLevelTolerance = 3;

// Words beside the table per line: keyed by side and by the line's middle
// (runs of one line share their reading-order line, 3 points deep).
using WordsBySideAndLine = std::map<std::pair<int, int64_t>, std::size_t>;

}  // namespace

bool HasProseBeside(const Table& table, const std::vector<TextRecord*>& texts)
{
    WordsBySideAndLine words;
    for (const TextRecord* text : texts) {
        const int32_t y = Middle(text->y1, text->y2);
        const int side = PointVsBox(Middle(text->x1, text->x2), y, table.x1, table.y1, table.x2, table.y2);
        if (side != kLeftOf && side != kRightOf)
            continue;
        // Texts come in reading order: a text level with the line before
        // it on its side adds to that line.
        auto line = words.lower_bound({side, int64_t(y) - kLevelTolerance});
        if (line == words.end() || line->first.first != side || line->first.second > int64_t(y) + kLevelTolerance)
            line = words.emplace(std::pair(side, int64_t(y)), 0).first;
        line->second += WordCount(TextOf(*text));
    }
    std::size_t proseLines[2] = {0, 0};
    for (const auto& [key, count] : words)
        proseLines[key.first == kRightOf] += count >= kWordyWords;
    return proseLines[0] >= kProseLinesBeside || proseLines[1] >= kProseLinesBeside;
}

}  // namespace gridwise
