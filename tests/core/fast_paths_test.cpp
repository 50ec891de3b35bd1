/*
 * Checks that the fast steps of table detection give exactly what plain full scans give. Seeded
 * random pages from PageGenerator or FillRandomBoxesPage go through both DetectTables and
 * test::ReferenceDetectTables, and ExpectSameTables compares the two lists table by table. Further
 * tests check BoxBuckets, StretchEnds and CellIndex against brute-force loops over random input.
 * Every generator takes a fixed seed, so a failure names a seed or round that reproduces it.
 */
#include <algorithm>
#include <memory>
#include <random>
#include <span>

#include <gtest/gtest.h>

#include "box_buckets.h"
#include "compare.h"
#include "detect_tables.h"
#include "grid_cells.h"
#include "list_sort.h"
#include "reference_detection.h"
#include "test_page.h"
#include "text_placement.h"

namespace gridwise {
namespace {

using test::Box;

// Builds one page from its seed; every draw goes through random_ in a fixed order, so adding or
// reordering a draw changes the pages of every seed. areas_ grows on each Fill, so a generator
// fills one page.
class PageGenerator {
public:
    explicit PageGenerator(unsigned seed) : random_(seed) {}

    // One to three ruled grids, possibly overlapping, drawn as separate
    // border pieces with gaps, jitter, missing pieces, occasional boxes and
    // stray rules; and text runs scattered over and around them.
    void Fill(test::TestPage& page)
    {
        const int grids = Uniform(1, 3);
        for (int g = 0; g < grids; ++g)
            AddGrid(page);
        // Three pages in ten get one to eight small boxes, each at least 11 points on each side.
        for (int field = Chance(30) ? Uniform(1, 8) : 0; field > 0; --field) {
            const int32_t x = Uniform(0, 500), y = Uniform(0, 700);
            page.AddPath({x, y, x + Uniform(11, 60), y + Uniform(11, 30)});
        }
        // Boxes given right to left or bottom to top make lines whose
        // corners are swapped.
        for (int odd = Chance(20) ? Uniform(1, 3) : 0; odd > 0; --odd) {
            const int32_t x = Uniform(0, 500), y = Uniform(0, 700);
            // The first form has its larger y first and the second its larger x first; for
            // example, x = 100, y = 100 with height 150 gives {100, 250, 102, 100}.
            page.AddPath(Chance(50) ? Box{x, y + Uniform(20, 200), x + Uniform(0, 3), y}
                                    : Box{x + Uniform(20, 200), y, x, y + Uniform(0, 3)});
        }
        for (int stray = Uniform(0, 4); stray > 0; --stray) {
            const int32_t x = Uniform(0, 500), y = Uniform(0, 700);
            // Thin rules, at most 3 points across and up to 200 long; the second argument to
            // AddPath is 1 nine times in ten and 0 otherwise.
            page.AddPath(Chance(50) ? Box{x, y, x + Uniform(0, 3), y + Uniform(5, 200)}
                                    : Box{x, y, x + Uniform(5, 200), y + Uniform(0, 3)},
                         Chance(90) ? 1 : 0);
        }
        for (int t = Uniform(0, 150); t > 0; --t) {
            // areas_ is never empty here because Fill adds at least one grid first, so the index
            // range 0..size−1 is valid. Eight runs in ten fall on a grid's area, and the rest
            // anywhere in 560 × 760.
            const Box area = Chance(80) ? areas_[std::size_t(Uniform(0, int32_t(areas_.size()) - 1))]
                                        : Box{0, 0, 560, 760};
            // x starts up to 20 points before the area's first x and y up to 10 before its first
            // y, so runs can straddle its edges.
            const int32_t x = Uniform(area.x1 - 20, area.x2), y = Uniform(area.y1 - 10, area.y2);
            page.AddText("t", {x, y, x + Uniform(0, 40), y + Uniform(0, 12)});
        }
        SortList(page.Texts(), CompareTextPos);
    }

private:
    int32_t Uniform(int32_t low, int32_t high)
    {
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }
    // Mostly hairlines, sometimes rules up to 10 points thick, so that
    // crossings of one line can lie several points apart.
    int32_t Thickness() { return Chance(85) ? Uniform(0, 3) : Uniform(4, 10); }

    // The gap to the next line is 2 to 8 points 15 per cent of the time and 9 to 60 otherwise;
    // from 10 with gaps 5 and 30, the positions are {10, 15, 45}.
    std::vector<int32_t> Positions(int count, int32_t start)
    {
        std::vector<int32_t> positions{start};
        for (int k = 1; k < count; ++k)
            positions.push_back(positions.back() + (Chance(15) ? Uniform(2, 8) : Uniform(9, 60)));
        return positions;
    }

    void AddGrid(test::TestPage& page)
    {
        const std::vector<int32_t> xs = Positions(Uniform(2, 8), Uniform(0, 200));
        const std::vector<int32_t> ys = Positions(Uniform(2, 8), Uniform(0, 300));
        areas_.push_back({xs.front(), ys.front(), xs.back(), ys.back()});
        // Each grid draws its own share of missing border pieces, 0 to 25 per cent.
        const int missing = Uniform(0, 25);
        for (std::size_t j = 0; j < ys.size(); ++j) {
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                if (Chance(missing))
                    continue;
                const int32_t y = ys[j] + Uniform(-2, 2);
                // A piece's left end moves by −3..1 and its right end by −1..3, so two
                // neighbouring pieces on a line overlap by up to 6 points or leave a gap of up to
                // 2.
                page.AddPath({xs[i] + Uniform(-3, 1), y, xs[i + 1] + Uniform(-1, 3), y + Thickness()});
            }
        }
        for (std::size_t i = 0; i < xs.size(); ++i) {
            for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
                if (Chance(missing))
                    continue;
                const int32_t x = xs[i] + Uniform(-2, 2);
                page.AddPath({x, ys[j] + Uniform(-3, 1), x + Thickness(), ys[j + 1] + Uniform(-1, 3)});
            }
        }
        // Three grids in ten also get one cell's exact outline as a single path, with 2 as
        // AddPath's second argument.
        if (Chance(30)) {
            const std::size_t i = std::size_t(Uniform(0, int32_t(xs.size()) - 2));
            const std::size_t j = std::size_t(Uniform(0, int32_t(ys.size()) - 2));
            page.AddPath({xs[i], ys[j], xs[i + 1], ys[j + 1]}, 2);
        }
    }

    std::mt19937 random_;
    std::vector<Box> areas_;  // the grids' extents
};

// ASSERT stops at the first difference. Tables are compared by position, so both lists must hold
// the same tables in the same order, and each cell's runs must match too.
void ExpectSameTables(const std::vector<Table*>& fast, const std::vector<Table*>& reference, unsigned seed)
{
    ASSERT_EQ(fast.size(), reference.size()) << "seed " << seed;
    for (std::size_t t = 0; t < fast.size(); ++t) {
        const Table& a = *fast[t];
        const Table& b = *reference[t];
        ASSERT_EQ(test::Boxes(a.verticals), test::Boxes(b.verticals)) << "seed " << seed << ", table " << t;
        ASSERT_EQ(test::Boxes(a.horizontals), test::Boxes(b.horizontals)) << "seed " << seed << ", table " << t;
        ASSERT_EQ(test::Boxes(a.cells), test::Boxes(b.cells)) << "seed " << seed << ", table " << t;
        ASSERT_EQ((Box{a.x1, a.y1, a.x2, a.y2}), (Box{b.x1, b.y1, b.x2, b.y2})) << "seed " << seed;
        for (std::size_t c = 0; c < a.cells.size(); ++c)
            ASSERT_EQ(a.cells[c]->texts, b.cells[c]->texts) << "seed " << seed << ", table " << t << ", cell " << c;
    }
}

// A busy drawing: fewest to most rectangles with corners anywhere in a square of
// `side` points, so that their edges cross at random, and runs scattered
// over them. On a large square the edges are long lines crossing many
// others, each joined with its neighbours on the same level.
void FillRandomBoxesPage(test::TestPage& page, unsigned seed, int fewest, int most, int32_t side)
{
    std::mt19937 random(seed);
    auto uniform = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    for (int k = uniform(fewest, most); k > 0; --k) {
        const int32_t xa = uniform(0, side), ya = uniform(0, side), xb = uniform(0, side), yb = uniform(0, side);
        // min and max put every rectangle's corners in order, unlike the odd boxes of
        // PageGenerator.
        page.AddPath({std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)});
    }
    for (int k = uniform(0, 200); k > 0; --k) {
        const int32_t x = uniform(0, side), y = uniform(0, side);
        page.AddText("t", {x, y, x + uniform(0, 30), y + uniform(0, 10)});
    }
    SortList(page.Texts(), CompareTextPos);
}

TEST(FastPaths, DetectionMatchesThePlainFullScansOnGeneratedPages)
{
    std::size_t cells = 0, placed = 0;
    for (unsigned seed = 1; seed <= 420; ++seed) {
        test::TestPage page;
        // Seeds 1–300 use PageGenerator, 301–400 up to 24 rectangles in a 300-point square, and
        // 401–420 40 to 80 rectangles in a 2000-point square.
        if (seed <= 300)
            PageGenerator(seed).Fill(page);
        else if (seed <= 400)
            FillRandomBoxesPage(page, seed, 1, 24, 300);
        else
            FillRandomBoxesPage(page, seed, 40, 80, 2000);
        // DetectTables fills page.Tables(); the reference writes into its own vector, which is
        // released with ReleaseTables at the end of each seed.
        DetectTables(page.Record());
        std::vector<Table*> reference;
        test::ReferenceDetectTables(page.Paths(), page.Texts(), reference);
        ExpectSameTables(page.Tables(), reference, seed);
        for (const Table* table : page.Tables()) {
            cells += table->cells.size();
            for (const Cell* cell : table->cells)
                placed += cell->texts.size();
        }
        ReleaseTables(reference);
    }
    // The generated pages must exercise the steps compared above.
    EXPECT_GT(cells, 3000u);
    EXPECT_GT(placed, 3000u);
}

// Sweeps take random boxes out as they go: every box never taken out that
// overlaps the extent is passed to a sweep, and a box taken out is seen
// neither by a second sweep of the same extent nor at a point inside it;
// a point lists the boxes left there in ascending order.
TEST(FastPaths, BoxBucketsSweepEveryOverlappingBoxAndForgetWhatTheyTakeOut)
{
    std::mt19937 random(11);
    auto uniform = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    // A negative reach puts the second corner before the first on either axis, so ExtentOf gets
    // corners in either order.
    auto extent = [&](int32_t reach) {
        const int32_t x = uniform(-10, 200), y = uniform(-10, 200);
        return ExtentOf(x, y, x + uniform(-reach, reach), y + uniform(-reach, reach));
    };
    // Closed intervals: boxes that only touch count as overlapping.
    auto overlap = [](const Extent& a, const Extent& b) {
        return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<Extent> boxes;
        for (int k = uniform(1, 60); k > 0; --k)
            boxes.push_back(extent(uniform(0, 1) ? 5 : 150));
        BoxBuckets buckets(boxes);
        std::vector<bool> takenOut(boxes.size(), false);
        for (int query = 0; query < 50; ++query) {
            const Extent around = extent(40);
            std::vector<bool> outNow(boxes.size(), false);
            for (std::size_t k = 0; k < boxes.size(); ++k)
                outNow[k] = uniform(1, 10) == 1;
            std::vector<bool> seen(boxes.size(), false);
            // Returning false takes the box out; each visited box has a one-in-ten chance of that.
            buckets.Sweep(around, [&](std::size_t k) {
                seen[k] = true;
                // takenOut records only boxes the sweep visited, since a box the sweep did not
                // visit was not taken out.
                takenOut[k] = takenOut[k] || outNow[k];
                return !outNow[k];
            });
            std::vector<bool> seenAgain(boxes.size(), false);
            buckets.Sweep(around, [&](std::size_t k) {
                seenAgain[k] = true;
                return true;
            });
            const int32_t x = int32_t(uniform(int32_t(around.left), int32_t(around.right)));
            const int32_t y = int32_t(uniform(int32_t(around.top), int32_t(around.bottom)));
            const std::span<const std::size_t> at = buckets.At(x, y);
            ASSERT_TRUE(std::is_sorted(at.begin(), at.end()));
            ASSERT_EQ(std::adjacent_find(at.begin(), at.end()), at.end());
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                const bool listedAt = std::binary_search(at.begin(), at.end(), k);
                // A box taken out in this query must vanish from the second sweep and from At.
                if (outNow[k] && seen[k]) {
                    ASSERT_FALSE(seenAgain[k] || listedAt) << "round " << round << ", box " << k;
                } else if (!takenOut[k] && !outNow[k]) {
                    ASSERT_EQ(seenAgain[k], seen[k]) << "round " << round << ", box " << k;
                    if (overlap(boxes[k], around)) {
                        ASSERT_TRUE(seen[k]) << "round " << round << ", box " << k;
                    }
                    if (overlap(boxes[k], {x, y, x, y})) {
                        ASSERT_TRUE(listedAt) << "round " << round << ", box " << k;
                    }
                }
            }
        }
    }
}

// Random runs of values, nearly sorted as the node orders are, or not at
// all: each end is where a plain walk from the position stops.
TEST(FastPaths, StretchEndsMatchAWalkFromEachPosition)
{
    // Even rounds rise slowly, odd rounds wander, and every third round draws any int32, so
    // neighbours can differ by more than an int32 holds; a round may also hold no values at all.
    std::mt19937 random(3);
    auto uniform = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    for (int round = 0; round < 300; ++round) {
        std::vector<int32_t> values;
        int32_t level = uniform(-20, 20);
        for (int k = uniform(0, 80); k > 0; --k) {
            level += round % 2 == 0 ? uniform(0, 3) : uniform(-6, 6);
            values.push_back(round % 3 == 0 ? uniform(INT32_MIN, INT32_MAX) : level + uniform(-3, 3));
        }
        const std::vector<std::size_t> ends = StretchEnds(values, 3);
        ASSERT_EQ(ends.size(), values.size());
        for (std::size_t k = 0; k < values.size(); ++k) {
            // The reference walks on from k while CompareTol calls the next value equal to
            // values[k] within 3, so ends[k] is one past the stretch and at least k + 1.
            std::size_t end = k + 1;
            while (end < values.size() && CompareTol(values[end], values[k], 3) == 0)
                ++end;
            ASSERT_EQ(ends[k], end) << "round " << round << ", position " << k;
        }
    }
}

// Every integer point of the area, cells in every arrangement: nested,
// overlapping, inverted, degenerate, touching the area's edges.
TEST(FastPaths, CellIndexFindsTheFirstHoldingCellAtEveryPoint)
{
    std::mt19937 random(7);
    auto uniform = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    for (int round = 0; round < 40; ++round) {
        std::vector<std::unique_ptr<Cell>> owned;
        std::vector<Cell*> cells;
        // Up to 40 cells; widths and heights of −5..30 make some cells inverted, some of zero size
        // and many overlapping.
        for (int k = uniform(1, 40); k > 0; --k) {
            const int32_t x = uniform(0, 60), y = uniform(0, 60);
            owned.push_back(std::make_unique<Cell>(Cell{x, y, x + uniform(-5, 30), y + uniform(-5, 30), {}}));
            cells.push_back(owned.back().get());
        }
        const CellIndex index(cells);
        // Points run from −8 to 95, past every cell (at most 0..90 on each axis), so points inside
        // no cell are checked for nullptr too.
        for (int32_t y = -8; y <= 95; ++y) {
            for (int32_t x = -8; x <= 95; ++x) {
                // The reference takes the first cell in list order whose box holds the point by
                // PointVsBox, so the index must keep that order where cells overlap.
                Cell* first = nullptr;
                for (Cell* cell : cells) {
                    if (PointVsBox(x, y, cell->x1, cell->y1, cell->x2, cell->y2) == kInside) {
                        first = cell;
                        break;
                    }
                }
                ASSERT_EQ(index.FirstHolding({x, y}), first) << "round " << round << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace gridwise
