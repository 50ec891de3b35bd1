#include "table_grouping.h"

#include <algorithm>
#include <cstddef>

#include "box_buckets.h"

namespace gridwise {

namespace {

constexpr int kNoTable = -1;

// A table while it grows: which page lines it holds, in discovery order.
struct Growth {
    std::vector<std::size_t> verticals;
    std::vector<std::size_t> horizontals;
};

// The lines of one kind, with buckets to find those near a line quickly.
struct LineSet {
    explicit LineSet(const std::vector<RulingLine*>& lines) : lines(lines), buckets(LineExtents(lines)) {}

    const std::vector<RulingLine*>& lines;
    BoxBuckets buckets;
};

// Adds every line of `candidates` not yet in a table that touches one of
// the table's lines from position `from` of `members` on, for each member
// in ascending list order: the order a scan of the whole list would add
// them in. A line already in a table can join no other (tables grow until
// nothing more touches them), so each search takes such lines out of the
// buckets it passes, and no later search looks at them again. Returns
// whether any was added.
bool AddTouching(const std::vector<RulingLine*>& memberLines, const std::vector<std::size_t>& members,
                 std::size_t from, LineSet& candidates, std::vector<int>& owner, int id,
                 std::vector<std::size_t>& added)
{
    const std::size_t end = members.size();
    const std::size_t before = added.size();
    for (std::size_t k = from; k < end; ++k) {
        const RulingLine& member = *memberLines[members[k]];
        const std::size_t memberStart = added.size();
        candidates.buckets.Sweep(ExtentOf(member), [&](std::size_t q) {
            if (owner[q] != kNoTable)
                return false;
            if (!LinesTouch(*candidates.lines[q], member))
                return true;
            owner[q] = id;
            added.push_back(q);
            return false;
        });
        std::sort(added.begin() + std::ptrdiff_t(memberStart), added.end());
    }
    return added.size() != before;
}

// Grows a table seeded by one horizontal line until a pass adds nothing.
// A line whose touching lines were all added in an earlier pass adds
// nothing again, so each pass only scans the lines the previous pass
// added; the result equals repeating full passes once per vertical line.
Growth GrowTable(std::size_t seed, int id, LineSet& verticals, LineSet& horizontals,
                 std::vector<int>& verticalOwner, std::vector<int>& horizontalOwner)
{
    Growth growth;
    growth.horizontals.push_back(seed);
    horizontalOwner[seed] = id;
    std::size_t newHorizontals = 0;
    std::size_t newVerticals = 0;
    for (std::size_t pass = 0; pass < verticals.lines.size(); ++pass) {
        const std::size_t horizontalsBefore = growth.horizontals.size();
        const bool addedVerticals = AddTouching(horizontals.lines, growth.horizontals, newHorizontals,
                                                verticals, verticalOwner, id, growth.verticals);
        newHorizontals = horizontalsBefore;
        const std::size_t verticalsBefore = growth.verticals.size();
        const bool addedHorizontals = AddTouching(verticals.lines, growth.verticals, newVerticals,
                                                  horizontals, horizontalOwner, id, growth.horizontals);
        newVerticals = verticalsBefore;
        if (!addedVerticals && !addedHorizontals)
            break;
    }
    return growth;
}

Table* NewTable(const Growth& growth, const std::vector<RulingLine*>& verticals,
                const std::vector<RulingLine*>& horizontals)
{
    Table* table = new Table;
    for (std::size_t v : growth.verticals)
        table->verticals.push_back(verticals[v]);
    for (std::size_t h : growth.horizontals)
        table->horizontals.push_back(horizontals[h]);
    return table;
}

}  // namespace

Extent ExtentOf(const RulingLine& line)
{
    return ExtentOf(line.x1, line.y1, line.x2, line.y2);
}

std::vector<Extent> LineExtents(const std::vector<RulingLine*>& lines)
{
    std::vector<Extent> extents;
    extents.reserve(lines.size());
    for (const RulingLine* line : lines)
        extents.push_back(ExtentOf(*line));
    return extents;
}

bool LinesTouch(const RulingLine& a, const RulingLine& b)
{
    return !(a.x2 < b.x1 || a.x1 > b.x2 || b.y2 < a.y1 || b.y1 > a.y2);
}

int BuildTables(std::vector<Table*>& tables, const std::vector<RulingLine*>& verticals,
                const std::vector<RulingLine*>& horizontals)
{
    std::vector<int> verticalOwner(verticals.size(), kNoTable);
    std::vector<int> horizontalOwner(horizontals.size(), kNoTable);
    LineSet verticalSet(verticals), horizontalSet(horizontals);
    int id = 0;
    for (std::size_t h = 0; h < horizontals.size(); ++h) {
        if (horizontalOwner[h] != kNoTable)
            continue;
        const Growth growth = GrowTable(h, id++, verticalSet, horizontalSet, verticalOwner, horizontalOwner);
        tables.push_back(NewTable(growth, verticals, horizontals));
    }
    for (std::size_t v = 0; v < verticals.size(); ++v) {
        if (verticalOwner[v] == kNoTable)
            tables.push_back(NewTable(Growth{{v}, {}}, verticals, horizontals));
    }
    return 0;
}

}  // namespace gridwise
