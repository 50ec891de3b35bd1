// The engine loaded and unloaded again and again in one process that holds
// a QApplication, as the host does for every batch: each load starts from
// the state of a fresh library.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "engine_library.h"
#include "test_records.h"
#include "test_files.h"

namespace gridwise_test {
namespace {

// One ruled row of two cells holding A and B: its line shows the delimiter.
void FeedTableRow(EngineLibrary& engine)
{
    ASSERT_EQ(engine.AddPageInfo(NewPage(0)), 0);
    for (int32_t x : {100, 200, 300})
        ASSERT_EQ(engine.AddPathInfo(0, NewPath(x - 1, 200, x + 1, 230)), 0);
    for (int32_t y : {200, 230})
        ASSERT_EQ(engine.AddPathInfo(0, NewPath(100, y - 1, 300, y + 1)), 0);
    ASSERT_EQ(engine.AddTextInfo(0, NewText("A", 110, 205, 120, 215)), 0);
    ASSERT_EQ(engine.AddTextInfo(0, NewText("B", 210, 205, 220, 215)), 0);
}

std::string ConvertTableRow(EngineLibrary& engine, const std::string& pdf)
{
    EXPECT_EQ(engine.SetFileName(pdf.c_str()), 0);
    EXPECT_EQ(engine.StartPdfConvert(), 0);
    FeedTableRow(engine);
    EXPECT_EQ(engine.SaveToFile(4), 0);
    EXPECT_EQ(engine.EndPdfConvert(), 0);
    return ReadWholeFile(pdf.substr(0, pdf.size() - 4) + ".txt");
}

int32_t SelectWithComma(EngineLibrary& engine, const std::string& pdf)
{
    WhenShown([pdf] { BatchConvert("RadioButtonComma", "", {pdf}); });
    return engine.SelectPdfFile("/opt/gw/plug_ins/gridwise.api");
}

TEST(EngineReload, ABatchLeavesNothingForTheNextLoad)
{
    ScratchFolder folder;
    const std::string pdf = folder / "doc.pdf";
    WriteWholeFile(pdf, "%PDF-1.4\n");
    {
        EngineLibrary engine;
        ASSERT_EQ(SelectWithComma(engine, pdf), 0);
        EXPECT_EQ(engine.GetPdfFileCount(), 1);
        EXPECT_EQ(ConvertTableRow(engine, pdf), "A,B\r\n");
        // Unloaded in the middle of a document, with the batch windows up:
        // the library's teardown releases the pages and closes the windows.
        const unsigned char pixels[] = {0x80};
        ASSERT_EQ(engine.StartPdfConvert(), 0);
        FeedTableRow(engine);
        EXPECT_EQ(engine.SaveImage(pixels, 1, 1, 1, 1), 1);
    }
    EXPECT_FALSE(EngineLibrary::StillLoaded());
    EXPECT_EQ(TopLevelCount(), 0);

    EngineLibrary engine;
    EXPECT_EQ(engine.GetPdfFileCount(), 0);
    PageRecord* page = NewPage(0);
    EXPECT_EQ(engine.AddPageInfo(page), 1);  // no page store yet
    std::free(page);
    EXPECT_EQ(ConvertTableRow(engine, pdf), "A\tB\r\n");  // the delimiter is a tab again
    const unsigned char other[] = {0x40};
    ASSERT_EQ(engine.StartPdfConvert(), 0);
    EXPECT_EQ(engine.SaveImage(other, 1, 1, 1, 1), 1);  // numbering starts afresh
    EXPECT_EQ(engine.EndPdfConvert(), 0);
}

TEST(EngineReload, TwentyLoadsAndUnloadsInOneProcess)
{
    ScratchFolder folder;
    const std::string pdf = folder / "doc.pdf";
    WriteWholeFile(pdf, "%PDF-1.4\n");
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        {
            EngineLibrary engine;
            if (round % 2 == 0) {
                ASSERT_EQ(SelectWithComma(engine, pdf), 0);
                EXPECT_EQ(ConvertTableRow(engine, pdf), "A,B\r\n");
            } else {
                WhenShown([] { Press(VisibleWindow("FormMain"), "BitBtn3"); });
                ASSERT_EQ(engine.SelectPdfFile("gridwise.api"), 1);
                EXPECT_EQ(ConvertTableRow(engine, pdf), "A\tB\r\n");
            }
            EXPECT_EQ(engine.EndAll(), 0);
            EXPECT_EQ(TopLevelCount(), 0);
        }
        ASSERT_FALSE(EngineLibrary::StillLoaded());
    }
}

}  // namespace
}  // namespace gridwise_test
