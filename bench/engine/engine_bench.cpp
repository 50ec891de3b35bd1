// Costs of the engine's document cycle: the intake per record, with and
// without letting the progress window repaint after each one, and the
// analysis and writing of a whole document.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "messages.h"
#include "page_picture.h"
#include "page_store.h"
#include "picture_folder.h"
#include "session.h"
#include "show_process.h"

namespace {

TextRecord* NewText(const char* text, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    auto* record = static_cast<TextRecord*>(std::calloc(1, sizeof(TextRecord)));
    record->text = strdup(text);
    record->x1 = x1;
    record->y1 = y1;
    record->x2 = x2;
    record->y2 = y2;
    return record;
}

PageRecord* NewPage(int32_t index)
{
    auto* page = static_cast<PageRecord*>(std::calloc(1, sizeof(PageRecord)));
    page->pageIndex = index;
    return page;
}

PathRecord* NewPath(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    auto* path = static_cast<PathRecord*>(std::calloc(1, sizeof(PathRecord)));
    *path = {0, x1, y1, x2, y2, 1, 0, 0};
    return path;
}

constexpr int kRecordsPerDocument = 10000;

// The store alone: trim test and append.
void BM_StoreTextRecords(benchmark::State& state)
{
    for (auto _ : state) {
        gridwise::PageList pages;
        gridwise::AddPage(pages, NewPage(0));
        for (int i = 0; i < kRecordsPerDocument; ++i)
            gridwise::AddText(pages, 0, NewText("cell text", i % 500, i / 10, i % 500 + 20, i / 10 + 8));
        gridwise::ReleasePages(pages);
    }
    state.SetItemsProcessed(state.iterations() * kRecordsPerDocument);
}
BENCHMARK(BM_StoreTextRecords)->Unit(benchmark::kMillisecond);

// One event dispatch with the progress window up.
void BM_DispatchMessages(benchmark::State& state)
{
    gridwise::TFormShowProcess* progress = gridwise::OpenProgress(1);
    for (auto _ : state)
        gridwise::DispatchMessages();
    gridwise::CloseProgress(progress);
}
BENCHMARK(BM_DispatchMessages);

// The intake as the exports run it, window up: store plus dispatch.
void BM_SessionTextIntake(benchmark::State& state)
{
    gridwise::Session session;
    session.formShowProcess = gridwise::OpenProgress(1);
    for (auto _ : state) {
        gridwise::StartPdfConvert(session);
        gridwise::AddPageInfo(session, NewPage(0));
        for (int i = 0; i < kRecordsPerDocument; ++i)
            gridwise::AddTextInfo(session, 0,
                                  NewText("cell text", i % 500, i / 10, i % 500 + 20, i / 10 + 8));
        gridwise::EndPdfConvert(session);
    }
    state.SetItemsProcessed(state.iterations() * kRecordsPerDocument);
}
BENCHMARK(BM_SessionTextIntake)->Unit(benchmark::kMillisecond);

// One page as a report brings it: a ruled grid of rows x columns with a
// text in every cell between two paragraphs.
void AddReportPage(gridwise::Session& session, int32_t p, int32_t rows, int32_t columns)
{
    gridwise::AddPageInfo(session, NewPage(p));
    for (int32_t line = 0; line < 5; ++line)
        gridwise::AddTextInfo(session, p, NewText("paragraph words", 40, 20 + 12 * line, 120, 28 + 12 * line));
    const int32_t right = 40 + 50 * columns;
    const int32_t bottom = 100 + 20 * rows;
    for (int32_t c = 0; c <= columns; ++c)
        gridwise::AddPathInfo(session, p, NewPath(40 + 50 * c - 1, 100, 40 + 50 * c + 1, bottom));
    for (int32_t r = 0; r <= rows; ++r)
        gridwise::AddPathInfo(session, p, NewPath(40, 100 + 20 * r - 1, right, 100 + 20 * r + 1));
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            gridwise::AddTextInfo(session, p, NewText("12.50", 45 + 50 * c, 105 + 20 * r, 75 + 50 * c, 113 + 20 * r));
    for (int32_t line = 0; line < 5; ++line)
        gridwise::AddTextInfo(session, p, NewText("closing words", 40, bottom + 20 + 12 * line, 120, bottom + 28 + 12 * line));
}

const std::filesystem::path kBenchPdf = std::filesystem::temp_directory_path() / "gridwise-bench.pdf";

void RemoveBenchOutput()
{
    std::filesystem::remove(kBenchPdf.parent_path() / "gridwise-bench.txt");
}

// A 40-page document of 10 x 20 grids, no window: sort, detect, walk,
// write the file.
void BM_SaveDocument(benchmark::State& state)
{
    gridwise::Session session;
    for (auto _ : state) {
        state.PauseTiming();
        gridwise::SetFileName(session, kBenchPdf.c_str());
        gridwise::StartPdfConvert(session);
        for (int32_t p = 0; p < 40; ++p)
            AddReportPage(session, p, 20, 10);
        state.ResumeTiming();
        gridwise::SaveToFile(session, 4);
        state.PauseTiming();
        gridwise::EndPdfConvert(session);
        state.ResumeTiming();
    }
    RemoveBenchOutput();
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);

// A whole unattended conversion with the progress window up: the intake
// of a 500-page document of small 4 x 5 grids, its analysis and the file.
void BM_ConvertWithProgress(benchmark::State& state)
{
    gridwise::Session session;
    session.formShowProcess = gridwise::OpenProgress(1);
    for (auto _ : state) {
        gridwise::SetFileName(session, kBenchPdf.c_str());
        gridwise::StartPdfConvert(session);
        for (int32_t p = 0; p < 500; ++p)
            AddReportPage(session, p, 5, 4);
        gridwise::SaveToFile(session, 4);
        gridwise::EndPdfConvert(session);
    }
    RemoveBenchOutput();
}
BENCHMARK(BM_ConvertWithProgress)->Unit(benchmark::kMillisecond);

// One analysed letter-size page of a 20 x 10 grid between paragraphs, and
// the tables a picture of it shows as written: all that have cells.
struct AnalysedReportPage {
    AnalysedReportPage()
    {
        gridwise::SetFileName(session, kBenchPdf.c_str());
        gridwise::StartPdfConvert(session);
        AddReportPage(session, 0, 20, 10);
        PageRecord& page = *session.document->pages.front();
        page.boxRight = 612;
        page.boxBottom = 792;
        gridwise::SaveToFile(session, 4);
        RemoveBenchOutput();
        for (const gridwise::Table* table : page.tables->items)
            if (!table->cells.empty())
                written.push_back(table);
    }
    const PageRecord& page() const { return *session.document->pages.front(); }

    gridwise::Session session;
    std::vector<const gridwise::Table*> written;
};

// Drawing one page's picture, without writing it.
void BM_DrawPagePicture(benchmark::State& state)
{
    const AnalysedReportPage report;
    for (auto _ : state)
        benchmark::DoNotOptimize(gridwise::DrawPagePicture(report.page(), report.written));
}
BENCHMARK(BM_DrawPagePicture)->Unit(benchmark::kMillisecond);

// Drawing one page's picture and writing it as a PNG file.
void BM_WritePagePicture(benchmark::State& state)
{
    const AnalysedReportPage report;
    const std::string folder = std::filesystem::temp_directory_path() / "gridwise-bench-tables";
    std::string reason;
    gridwise::PreparePicturesFolder(folder, reason);
    for (auto _ : state)
        if (!gridwise::WritePagePicture(report.page(), report.written, 0, folder, reason))
            state.SkipWithError(reason.c_str());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WritePagePicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
