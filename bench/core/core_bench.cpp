#include <algorithm>
#include <random>

#include <benchmark/benchmark.h>

#include "detect_tables.h"
#include "free_text_writer.h"
#include "list_sort.h"
#include "page_regions.h"
#include "reference_detection.h"
#include "ruling_lines.h"
#include "table_grouping.h"
#include "table_writer.h"
#include "test_page.h"

namespace gridwise {
namespace {

constexpr int32_t kLeft = 20, kTop = 100, kCellWidth = 40, kCellHeight = 14;

// A ruled grid of columns x rows cells, each border piece its own path as
// many generators draw them, with nine runs in ten spread over the cells
// and the rest as lines of free text below the grid.
void FillGridPage(test::TestPage& page, int32_t columns, int32_t rows, int32_t runs)
{
    for (int32_t r = 0; r <= rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t x = kLeft + c * kCellWidth, y = kTop + r * kCellHeight;
            page.AddPath({x, y, x + kCellWidth + 1, y + 1});
        }
    }
    for (int32_t c = 0; c <= columns; ++c) {
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t x = kLeft + c * kCellWidth, y = kTop + r * kCellHeight;
            page.AddPath({x, y, x + 1, y + kCellHeight + 1});
        }
    }
    const int32_t inside = runs / 10 * 9;
    const int32_t cells = columns * rows;
    for (int32_t k = 0; k < inside; ++k) {
        const int32_t cell = k % cells, slot = k / cells;
        const int32_t x = kLeft + cell % columns * kCellWidth + 2 + slot % 3 * 12;
        const int32_t y = kTop + cell / columns * kCellHeight + 3;
        page.AddText("1234", {x, y, x + 10, y + 8});
    }
    const int32_t below = kTop + rows * kCellHeight + 20;
    for (int32_t k = 0; k < runs - inside; ++k) {
        const int32_t x = kLeft + k % 20 * 30, y = below + k / 20 * 12;
        page.AddText("word", {x, y, x + 24, y + 10});
    }
    std::shuffle(page.Texts().begin(), page.Texts().end(), std::mt19937(1));
}

// Sorting, detection and writing of the page as the page driver runs
// them; the page's tables are released after each round.
void BM_GridPage(benchmark::State& state)
{
    test::TestPage page;
    FillGridPage(page, int32_t(state.range(0)), int32_t(state.range(1)), int32_t(state.range(2)));
    const std::vector<TextRecord*> handedOver = page.Texts();
    std::size_t bytes = 0;
    for (auto _ : state) {
        page.Texts() = handedOver;
        SortList(page.Texts(), CompareTextPos);
        DetectTables(page.Record());
        const Table& grid = *page.Tables().front();
        const int last = int(page.Texts().size()) - 1;
        const int firstBelow = int(std::partition_point(page.Texts().begin(), page.Texts().end(),
                                                        [&](const TextRecord* text) {
                                                            return TextVsTable(*text, grid) != kBelow;
                                                        }) -
                                   page.Texts().begin());
        bytes = WriteTable(grid, "\t").size() + WriteFreeText(page.Texts(), firstBelow, last).size();
        benchmark::DoNotOptimize(bytes);
        ReleaseTables(page.Tables());
    }
    state.counters["cells"] = double(state.range(0) * state.range(1));
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_GridPage)
    ->Args({60, 50, 10000})
    ->Args({60, 50, 20000})
    ->Args({120, 100, 10000})
    ->Args({120, 100, 20000})
    ->Unit(benchmark::kMillisecond);

// Detection alone on the sorted page (the fourth argument 1 with open
// frames on), and the same done with plain full scans, for the gain of the
// indexed steps.
void BM_GridPageDetection(benchmark::State& state)
{
    test::TestPage page;
    FillGridPage(page, int32_t(state.range(0)), int32_t(state.range(1)), int32_t(state.range(2)));
    SortList(page.Texts(), CompareTextPos);
    const TableOptions options{state.range(3) != 0, false};
    for (auto _ : state) {
        DetectTables(page.Record(), options);
        benchmark::DoNotOptimize(page.Tables().front()->cells.size());
        ReleaseTables(page.Tables());
    }
}
BENCHMARK(BM_GridPageDetection)
    ->Args({60, 50, 10000, 0})
    ->Args({60, 50, 10000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_GridPageDetectionFullScans(benchmark::State& state)
{
    test::TestPage page;
    FillGridPage(page, int32_t(state.range(0)), int32_t(state.range(1)), int32_t(state.range(2)));
    SortList(page.Texts(), CompareTextPos);
    for (auto _ : state) {
        std::vector<Table*> tables;
        test::ReferenceDetectTables(page.Paths(), page.Texts(), tables);
        benchmark::DoNotOptimize(tables.front()->cells.size());
        ReleaseTables(tables);
    }
}
BENCHMARK(BM_GridPageDetectionFullScans)->Args({60, 50, 10000})->Unit(benchmark::kMillisecond);

// A form of separate boxed fields, columns x rows of them, none touching
// another: every field is a table of its own, with one run in it. The
// third argument 1 turns open frames on, which looks at every table.
void BM_BoxedFieldsPage(benchmark::State& state)
{
    test::TestPage page;
    const auto columns = int32_t(state.range(0)), rows = int32_t(state.range(1));
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t x = kLeft + c * (kCellWidth + 6), y = kTop + r * (kCellHeight + 6);
            page.AddPath({x, y, x + kCellWidth, y + kCellHeight});
            page.AddText("field", {x + 4, y + 3, x + 30, y + 11});
        }
    }
    SortList(page.Texts(), CompareTextPos);
    const TableOptions options{state.range(2) != 0, false};
    for (auto _ : state) {
        DetectTables(page.Record(), options);
        benchmark::DoNotOptimize(page.Tables().size());
        ReleaseTables(page.Tables());
    }
    state.counters["tables"] = double(columns * rows);
}
BENCHMARK(BM_BoxedFieldsPage)
    ->Args({60, 50, 0})
    ->Args({120, 100, 0})
    ->Args({120, 100, 1})
    ->Unit(benchmark::kMillisecond);

// A busy drawing: count stroked rectangles at random positions and sizes,
// each corner anywhere in -1000..1000, and as many runs scattered at random.
// The rectangles' edges cross everywhere and join into one huge table.
void FillRandomBoxesPage(test::TestPage& page, int32_t count)
{
    std::mt19937 random(5);
    auto uniform = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    for (int32_t k = 0; k < count; ++k) {
        const int32_t xa = uniform(-1000, 1000), ya = uniform(-1000, 1000);
        const int32_t xb = uniform(-1000, 1000), yb = uniform(-1000, 1000);
        page.AddPath({std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)});
    }
    for (int32_t k = 0; k < count; ++k) {
        const int32_t x = uniform(-1000, 1000), y = uniform(-1000, 1000);
        page.AddText("run", {x, y, x + uniform(10, 60), y + uniform(6, 12)});
    }
}

// Sorting, detection and writing of the random page as the page driver
// runs them.
void BM_RandomBoxesPage(benchmark::State& state)
{
    test::TestPage page;
    FillRandomBoxesPage(page, int32_t(state.range(0)));
    const std::vector<TextRecord*> handedOver = page.Texts();
    std::size_t bytes = 0, cells = 0;
    for (auto _ : state) {
        page.Texts() = handedOver;
        SortList(page.Texts(), CompareTextPos);
        DetectTables(page.Record());
        bytes = WriteFreeText(page.Texts(), 0, int(page.Texts().size()) - 1).size();
        cells = 0;
        for (const Table* table : page.Tables()) {
            bytes += WriteTable(*table, "\t").size();
            cells += table->cells.size();
        }
        benchmark::DoNotOptimize(bytes);
        ReleaseTables(page.Tables());
    }
    state.counters["cells"] = double(cells);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_RandomBoxesPage)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The grouping of the random page's ruling lines into tables alone: long
// lines crossing thousands of others, nearly all of them in one table.
void BM_RandomBoxesGrouping(benchmark::State& state)
{
    test::TestPage page;
    FillRandomBoxesPage(page, int32_t(state.range(0)));
    std::vector<RulingLine*> verticals, horizontals;
    SplitPaths(page.Paths(), verticals, horizontals);
    MergeVLines(verticals);
    MergeHLines(horizontals);
    std::size_t tables = 0;
    for (auto _ : state) {
        std::vector<Table*> grouped;
        BuildTables(grouped, verticals, horizontals);
        tables = grouped.size();
        // The tables own the lines: hand them back before releasing.
        for (Table* table : grouped) {
            table->verticals.clear();
            table->horizontals.clear();
        }
        ReleaseTables(grouped);
    }
    for (RulingLine* line : verticals)
        delete line;
    for (RulingLine* line : horizontals)
        delete line;
    state.counters["lines"] = double(verticals.size() + horizontals.size());
    state.counters["tables"] = double(tables);
}
BENCHMARK(BM_RandomBoxesGrouping)->Arg(4000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Runs of free text in lines of ten words, handed over in random order:
// sorted into reading order and written as one block.
void BM_FreeTextPage(benchmark::State& state)
{
    test::TestPage page;
    const auto runs = int32_t(state.range(0));
    for (int32_t k = 0; k < runs; ++k) {
        const int32_t x = 36 + k % 10 * 50 + k % 7, y = 40 + k / 10 * 12 + k % 3;
        page.AddText(k % 5 == 0 ? "表格数据" : "words", {x, y, x + 30, y + 10});
    }
    std::shuffle(page.Texts().begin(), page.Texts().end(), std::mt19937(2));
    const std::vector<TextRecord*> handedOver = page.Texts();
    std::size_t bytes = 0;
    for (auto _ : state) {
        page.Texts() = handedOver;
        SortList(page.Texts(), CompareTextPos);
        bytes = WriteFreeText(page.Texts(), 0, runs - 1).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_FreeTextPage)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A table laid out by white space alone, five columns by `lines` lines,
// found with the white-space search on: the work grows with the lines.
void BM_WhitespaceTablePage(benchmark::State& state)
{
    test::TestPage page;
    const auto lines = int32_t(state.range(0));
    for (int32_t k = 0; k < lines; ++k)
        for (int32_t c = 0; c < 5; ++c) {
            const int32_t x = kLeft + c * 100, y = k * 2;
            page.AddText("value", {x, y, x + 30 + k % 7, y + 2});
        }
    SortList(page.Texts(), CompareTextPos);
    std::size_t tables = 0;
    for (auto _ : state) {
        DetectTables(page.Record(), TableOptions{false, true});
        tables = page.Tables().size();
        ReleaseTables(page.Tables());
    }
    state.counters["tables"] = double(tables);
}
BENCHMARK(BM_WhitespaceTablePage)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// A dense page of three prose columns, `lines` lines each, every line
// five runs of two words with a table of short runs in the middle
// column's second third: the layout step reads its columns.
void BM_PageLayout(benchmark::State& state)
{
    test::TestPage page;
    const auto lines = int32_t(state.range(0));
    for (int32_t k = 0; k < lines; ++k)
        for (int32_t column = 0; column < 3; ++column) {
            const int32_t left = kLeft + column * 190, y = kTop + k * 12 + column * 3;
            const bool table = column == 1 && k * 3 >= lines && k * 3 < lines * 2;
            for (int32_t run = 0; run < 5; ++run) {
                const int32_t x = left + run * (table ? 36 : 34);
                page.AddText(table ? "12.5" : "two words", {x, y, x + (table ? 20 : 32), y + 10});
            }
        }
    SortList(page.Texts(), CompareTextPos);
    std::size_t regions = 0;
    for (auto _ : state) {
        regions = ReadPageLayout(page.Texts(), page.Record()).regions.size();
        benchmark::DoNotOptimize(regions);
    }
    state.counters["regions"] = double(regions);
}
BENCHMARK(BM_PageLayout)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gridwise
