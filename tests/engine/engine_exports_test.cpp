// The engine driven through its C exports, loaded with dlopen and bound
// with dlsym, with malloc'ed records as the plug-in hands them over.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine_library.h"
#include "test_records.h"
#include "test_files.h"

namespace gridwise_test {
namespace {

struct Text {
    const char* text;
    int32_t x1, y1, x2, y2;
};
struct Box {
    int32_t x1, y1, x2, y2;
};
struct Page {
    std::vector<Text> texts;
    std::vector<Box> paths;
};

std::string Blanks(std::size_t n)
{
    return std::string(n, ' ');
}

// A ruled grid of two rows and two columns: lines at x 100, 200, 300 and
// y top, top + 30, top + 60. Its cells run from x 100 to 299.
std::vector<Box> Grid(int32_t top)
{
    std::vector<Box> lines;
    for (int32_t x : {100, 200, 300})
        lines.push_back({x - 1, top, x + 1, top + 60});
    for (int32_t y : {top, top + 30, top + 60})
        lines.push_back({100, y - 1, 300, y + 1});
    return lines;
}

std::vector<Box> Join(std::vector<Box> a, const std::vector<Box>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Two lines of free text above the grid at y 200, its four cell texts, and
// two lines below it.
const std::vector<Text> kAbove = {{"Intro", 0, 100, 30, 110}, {"Text", 0, 120, 30, 130}};
const std::vector<Text> kCells = {{"A", 110, 205, 120, 215}, {"B", 210, 205, 220, 215},
                                  {"C", 110, 235, 120, 245}, {"D", 210, 235, 220, 245}};
const std::vector<Text> kBelow = {{"End", 0, 300, 20, 310}, {"Note", 0, 320, 20, 330}};
// Right of the grid, level with its second row: code 1.
const Text kBeside = {"Side", 400, 245, 420, 255};
// Starts above the first row but its centre lies below the grid.
const Text kTall = {"Tall", 150, 195, 160, 400};
// Row labels left of the grid, level with its first and second row: code -1.
const Text kFirstLabel = {"Row1", 20, 205, 60, 215};
const Text kSecondLabel = {"Row2", 20, 235, 60, 245};

std::vector<Text> Concat(std::initializer_list<std::vector<Text>> parts)
{
    std::vector<Text> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::string kAboveBlock = " Intro\r\n Text\r\n";
const std::string kTableBlock = "A\tB\r\nC\tD";
const std::string kBelowBlock = " End\r\n Note\r\n";
// The text above the grid with the first row label, indented to x 20 / 4.5.
const std::string kAboveAndLabelBlock = kAboveBlock + Blanks(4) + " Row1\r\n";
// The cell texts written as free text: indented to x 110 / 4.5, and the
// second column moved to column 210 / 4.5.
const std::string kCellLines =
    Blanks(24) + " A" + Blanks(20) + "B\r\n" + Blanks(24) + " C" + Blanks(20) + "D\r\n";

class EngineExports : public ::testing::Test {
protected:
    EngineLibrary engine;
    ScratchFolder folder;

    void Feed(int32_t pageIndex, const Page& page)
    {
        ASSERT_EQ(engine.AddPageInfo(NewPage(pageIndex)), 0);
        for (const Text& t : page.texts)
            ASSERT_EQ(engine.AddTextInfo(pageIndex, NewText(t.text, t.x1, t.y1, t.x2, t.y2)), 0);
        for (const Box& b : page.paths)
            ASSERT_EQ(engine.AddPathInfo(pageIndex, NewPath(b.x1, b.y1, b.x2, b.y2)), 0);
    }

    // One whole document cycle; answers the text file's bytes.
    std::string Convert(const std::vector<Page>& pages, const std::string& name = "doc.pdf")
    {
        const std::string pdf = folder / name;
        EXPECT_EQ(engine.SetFileName(pdf.c_str()), 0);
        EXPECT_EQ(engine.StartPdfConvert(), 0);
        for (std::size_t p = 0; p < pages.size(); ++p)
            Feed(int32_t(p), pages[p]);
        EXPECT_EQ(engine.SaveToFile(4), 0);
        EXPECT_EQ(engine.EndPdfConvert(), 0);
        return ReadWholeFile(folder / (name.substr(0, name.rfind('.')) + ".txt"));
    }
};

TEST_F(EngineExports, PageDriverWritesBlocksInReadingOrder)
{
    const std::vector<Box> grid = Grid(200);
    struct Case {
        const char* name;
        std::vector<Text> texts;
        std::vector<Box> paths;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"free text, table, free text", Concat({kAbove, kCells, kBelow}), grid,
         kAboveBlock + "\r\n" + kTableBlock + "\r\n" + kBelowBlock + "\r\n"},
        {"no tables: one free-text block", Concat({kAbove, kBelow}), {},
         " Intro\r\n Text\r\n End\r\n Note\r\n\r\n"},
        {"a single run is written", {kAbove[0]}, grid, " Intro\r\n\r\n"},
        {"rules without text write nothing", {}, grid, ""},
        {"text ends inside the table: written after the walk", Concat({kAbove, kCells}), grid,
         kAboveBlock + "\r\n" + kTableBlock + "\r\n"},
        {"a table without cells is skipped", Concat({kAbove, kBelow}), {{100, 199, 300, 201}},
         " Intro\r\n Text\r\n End\r\n Note\r\n\r\n"},
        // The first text the walk meets lies below the grid: the table is
        // written at once, and the walk's free text starts at that text.
        {"walk meets a text below first", Concat({{kTall}, kCells}), grid,
         kTableBlock + "\r\n" + Blanks(33) + " Tall\r\n" + kCellLines + "\r\n"},
        // A text beside the grid right before the first text below it: the
        // table is not written as a table; its texts follow as free text,
        // and the block above is not repeated.
        {"text beside the table before the text below", Concat({kAbove, kCells, {kBeside}, kBelow}),
         grid,
         kAboveBlock + "\r\n" + kCellLines + Blanks(88) + " Side\r\n" + kBelowBlock + "\r\n"},
        // The walk enters the grid from a row label: the text above it and
        // that label are written before the table. The label of a later row
        // is passed over, as any text beside a table.
        {"row labels beside the grid", Concat({kAbove, {kFirstLabel}, kCells, {kSecondLabel}, kBelow}),
         grid, kAboveAndLabelBlock + "\r\n" + kTableBlock + "\r\n" + kBelowBlock + "\r\n"},
        // Entered from a row label, then not written as a table: the block
        // before it is not repeated with the cells' free text.
        {"entered from a label, left from beside",
         Concat({kAbove, {kFirstLabel}, kCells, {kBeside}, kBelow}), grid,
         kAboveAndLabelBlock + "\r\n" + kCellLines + Blanks(88) + " Side\r\n" + kBelowBlock + "\r\n"},
        // The text ends inside the first grid and a second grid lies below
        // all of it: the first grid's texts come out once, as free text.
        {"later table below all remaining text", Concat({kAbove, kCells}),
         Join(grid, Grid(500)), kAboveBlock + "\r\n" + kCellLines + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Convert({{c.texts, c.paths}}), c.file);
    }
}

TEST_F(EngineExports, PagesFollowEachOtherAndPositionsRestartPerDocument)
{
    const Page tablePage{Concat({kAbove, kCells, kBelow}), Grid(200)};
    const Page textPage{kBelow, {}};
    EXPECT_EQ(Convert({tablePage, textPage}),
              kAboveBlock + "\r\n" + kTableBlock + "\r\n" + kBelowBlock + "\r\n" + kBelowBlock + "\r\n");

    // The next document starts with an empty store: its first page is page
    // 0 again, and page 1 of the previous document is gone.
    ASSERT_EQ(engine.SetFileName((folder / "second.pdf").c_str()), 0);
    ASSERT_EQ(engine.StartPdfConvert(), 0);
    Feed(0, textPage);
    TextRecord* stray = NewText("stray", 0, 0, 10, 10);
    EXPECT_EQ(engine.AddTextInfo(1, stray), 1);
    FreeText(stray);
    ASSERT_EQ(engine.SaveToFile(4), 0);
    ASSERT_EQ(engine.EndPdfConvert(), 0);
    EXPECT_EQ(ReadWholeFile(folder / "second.txt"), kBelowBlock + "\r\n");
}

// Each save analyses the pages afresh: the tables of an earlier save are
// not found a second time.
TEST_F(EngineExports, SavingADocumentAgainWritesTheSameFile)
{
    const std::string pdf = folder / "twice.pdf";
    ASSERT_EQ(engine.SetFileName(pdf.c_str()), 0);
    ASSERT_EQ(engine.StartPdfConvert(), 0);
    Feed(0, {Concat({kAbove, kCells, kBelow}), Grid(200)});
    const std::string expected = kAboveBlock + "\r\n" + kTableBlock + "\r\n" + kBelowBlock + "\r\n";
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE(save);
        ASSERT_EQ(engine.SaveToFile(4), 0);
        EXPECT_EQ(ReadWholeFile(folder / "twice.txt"), expected);
    }
    ASSERT_EQ(engine.EndPdfConvert(), 0);
}

// The plug-in announces a page, hands over its records and moves on; the
// engine analyses each page once the next one is announced. A caller that
// goes back to an earlier page, saves more than once or renames the
// document on the way still gets the file that the same records handed
// over in page order give.
TEST_F(EngineExports, CallsOutOfPageOrderWriteWhatInOrderCallsWrite)
{
    const Page tables{Concat({kAbove, kCells, kBelow}), Grid(200)};
    const Page text{kBelow, {}};
    const Page tableLast{Concat({kAbove, kCells}), Grid(200)};
    const std::string threePages = Convert({tables, text, tableLast}, "in-order.pdf");
    const std::string twoPages = Convert({tables, text}, "in-order.pdf");
    ASSERT_NE(threePages, twoPages);

    auto feedText = [&](int32_t pageIndex, const Text& t) {
        ASSERT_EQ(engine.AddTextInfo(pageIndex, NewText(t.text, t.x1, t.y1, t.x2, t.y2)), 0);
    };
    const std::vector<Box> grid = Grid(200);
    const std::vector<Box> gridButLast(grid.begin(), grid.end() - 1);
    struct Case {
        const char* name;
        const char* startName;        // the document's name at StartPdfConvert
        std::function<void()> calls;  // between StartPdfConvert and SaveToFile
        const std::string& file;      // late.txt afterwards
    };
    const std::vector<Case> cases = {
        {"texts for the first page after the third is announced", "late.pdf",
         [&] {
             Feed(0, {Concat({kAbove, kCells}), grid});
             Feed(1, text);
             ASSERT_EQ(engine.AddPageInfo(NewPage(2)), 0);
             for (const Text& t : kBelow)
                 feedText(0, t);
             for (const Text& t : tableLast.texts)
                 feedText(2, t);
             for (const Box& b : tableLast.paths)
                 ASSERT_EQ(engine.AddPathInfo(2, NewPath(b.x1, b.y1, b.x2, b.y2)), 0);
         },
         threePages},
        {"a rule for the first page after the last page", "late.pdf",
         [&] {
             Feed(0, {tables.texts, gridButLast});
             Feed(1, text);
             Feed(2, tableLast);
             const Box& b = grid.back();
             ASSERT_EQ(engine.AddPathInfo(0, NewPath(b.x1, b.y1, b.x2, b.y2)), 0);
         },
         threePages},
        {"saved, then a page more", "late.pdf",
         [&] {
             Feed(0, tables);
             Feed(1, text);
             ASSERT_EQ(engine.SaveToFile(4), 0);
             Feed(2, tableLast);
         },
         threePages},
        {"saved, then texts for the first page", "late.pdf",
         [&] {
             Feed(0, {Concat({kAbove, kCells}), grid});
             Feed(1, text);
             ASSERT_EQ(engine.SaveToFile(4), 0);
             for (const Text& t : kBelow)
                 feedText(0, t);
         },
         twoPages},
        {"saved twice", "late.pdf",
         [&] {
             Feed(0, tables);
             Feed(1, text);
             Feed(2, tableLast);
             ASSERT_EQ(engine.SaveToFile(4), 0);
             ASSERT_EQ(ReadWholeFile(folder / "late.txt"), threePages);
         },
         threePages},
        {"renamed after the pages", "early.pdf",
         [&] {
             Feed(0, tables);
             Feed(1, text);
             ASSERT_EQ(engine.SetFileName((folder / "late.pdf").c_str()), 0);
         },
         twoPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / "late.txt");
        std::filesystem::remove(folder / "early.txt");
        ASSERT_EQ(engine.SetFileName((folder / c.startName).c_str()), 0);
        ASSERT_EQ(engine.StartPdfConvert(), 0);
        c.calls();
        ASSERT_EQ(engine.SaveToFile(4), 0);
        ASSERT_EQ(engine.EndPdfConvert(), 0);
        EXPECT_EQ(ReadWholeFile(folder / "late.txt"), c.file);
        EXPECT_FALSE(std::filesystem::exists(folder / "early.txt"));
    }
}

TEST_F(EngineExports, SaveToFileWritesOnlyForModeFour)
{
    struct Case {
        int32_t mode;
        bool written;
    };
    for (const Case c : {Case{4, true}, Case{3, false}, Case{0, false}, Case{0x104, true},
                         Case{0x105, false}}) {
        SCOPED_TRACE(c.mode);
        const std::string pdf = folder / "modes.pdf";
        std::filesystem::remove(folder / "modes.txt");
        ASSERT_EQ(engine.SetFileName(pdf.c_str()), 0);
        ASSERT_EQ(engine.StartPdfConvert(), 0);
        Feed(0, {kAbove, {}});
        EXPECT_EQ(engine.SaveToFile(c.mode), 0);
        ASSERT_EQ(engine.EndPdfConvert(), 0);
        EXPECT_EQ(std::filesystem::exists(folder / "modes.txt"), c.written);
        if (c.written) {
            EXPECT_EQ(ReadWholeFile(folder / "modes.txt"), kAboveBlock + "\r\n");
        }
    }
}

TEST_F(EngineExports, OutputPathReplacesTheLastExtension)
{
    std::filesystem::create_directory(folder.path() / "a.b");
    struct Case {
        std::string pdf;
        std::string txt;
    };
    for (const Case& c : {Case{"report.pdf", "report.txt"}, Case{"a.b/report", "a.b/report.txt"},
                          Case{"two.dots.PDF", "two.dots.txt"}, Case{"a%d b%s.pdf", "a%d b%s.txt"}}) {
        SCOPED_TRACE(c.pdf);
        ASSERT_EQ(engine.SetFileName((folder / c.pdf).c_str()), 0);
        ASSERT_EQ(engine.StartPdfConvert(), 0);
        ASSERT_EQ(engine.SaveToFile(4), 0);
        ASSERT_EQ(engine.EndPdfConvert(), 0);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.txt));
        EXPECT_EQ(std::filesystem::file_size(folder / c.txt), 0u);  // no pages: empty file
    }
}

TEST_F(EngineExports, TextIntakeTrimsRefusesAndReplacesLoneBytes)
{
    struct Case {
        const char* text;
        int32_t pageIndex;
        int32_t result;
        const char* stored;  // the record's text afterwards
    };
    const std::vector<Case> cases = {
        {"   ", 0, 1, "   "},
        {"", 0, 1, ""},
        {"\t\r\n \x01", 0, 1, "\t\r\n \x01"},
        {" x ", 0, 0, " x "},
        {"\x93", 0, 0, "\""},
        {"\x94", 0, 0, "\""},
        {"\x97", 0, 0, "-"},
        {"\xA0", 0, 0, " "},
        {"\xFF", 0, 0, " "},
        {"A", 0, 0, "A"},
        {"\x93\x41", 0, 0, "\x93\x41"},
        {"\xE4\xB8\xAD", 0, 0, "\xE4\xB8\xAD"},
        // A page index that names no announced page: refused untouched.
        {"\x93", 1, 1, "\x93"},
        {"x", -1, 1, "x"},
    };
    ASSERT_EQ(engine.SetFileName((folder / "intake.pdf").c_str()), 0);
    ASSERT_EQ(engine.StartPdfConvert(), 0);
    ASSERT_EQ(engine.AddPageInfo(NewPage(0)), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextRecord* record = NewText(c.text, 0, 0, 10, 10);
        EXPECT_EQ(engine.AddTextInfo(c.pageIndex, record), c.result);
        EXPECT_STREQ(record->text, c.stored);
        if (c.result == 1)
            FreeText(record);  // refused: the caller frees it
    }
    TextRecord* noText = NewText(nullptr, 0, 0, 10, 10);
    EXPECT_EQ(engine.AddTextInfo(0, noText), 1);
    FreeText(noText);
    EXPECT_EQ(engine.AddTextInfo(0, nullptr), 1);
    ASSERT_EQ(engine.EndPdfConvert(), 0);
}

TEST_F(EngineExports, PathAndImageIntakeKeepOnlyRecordsOfAnnouncedPages)
{
    ASSERT_EQ(engine.SetFileName((folder / "intake.pdf").c_str()), 0);
    ASSERT_EQ(engine.StartPdfConvert(), 0);
    ASSERT_EQ(engine.AddPageInfo(NewPage(0)), 0);
    ASSERT_EQ(engine.AddPageInfo(NewPage(1)), 0);

    EXPECT_EQ(engine.AddPathInfo(1, NewPath(0, 0, 100, 2, 0)), 0);  // paint 0 is kept too
    PathRecord* stray = NewPath(0, 0, 100, 2);
    EXPECT_EQ(engine.AddPathInfo(2, stray), 1);
    std::free(stray);

    for (bool withData : {true, false}) {
        auto* image = static_cast<ImageRecord*>(std::malloc(sizeof(ImageRecord)));
        image->data = withData ? std::malloc(64) : nullptr;
        EXPECT_EQ(engine.AddImageInfo(0, image), 0);  // freed by the engine with its data
    }
    auto* strayImage = static_cast<ImageRecord*>(std::malloc(sizeof(ImageRecord)));
    strayImage->data = std::malloc(8);
    EXPECT_EQ(engine.AddImageInfo(-1, strayImage), 1);
    std::free(strayImage->data);
    std::free(strayImage);
    ASSERT_EQ(engine.EndPdfConvert(), 0);

    // Outside a document there is no store: every intake call refuses.
    PageRecord* page = NewPage(0);
    EXPECT_EQ(engine.AddPageInfo(page), 1);
    std::free(page);
    TextRecord* text = NewText("late", 0, 0, 10, 10);
    EXPECT_EQ(engine.AddTextInfo(0, text), 1);
    FreeText(text);
}

// 317 full-length rules each way, 10 points apart, from (at, at): a grid
// of 100,489 crossings, just over the engine's budget of 100,000.
std::vector<Box> OverBudgetGrid(int32_t at)
{
    std::vector<Box> lines;
    for (int32_t k = 0; k < 317; ++k) {
        lines.push_back({at + 10 * k, at, at + 1 + 10 * k, at + 3170});
        lines.push_back({at, at + 10 * k, at + 3170, at + 1 + 10 * k});
    }
    return lines;
}

// A page whose grid is over the budget gets no cells: its texts come out as
// they do with no rules at all, the other tables of the page as usual, and
// each such page is named once.
TEST_F(EngineExports, TableOverTheNodeBudgetIsWrittenAsTextAndNamedOncePerPage)
{
    const std::vector<Text> inHugeGrid = {{"P", 1003, 1002, 1008, 1008}, {"Q", 1013, 1002, 1018, 1008},
                                          {"R", 2003, 3002, 2008, 3008}};
    const std::vector<Text> inSecondHugeGrid = {{"S", 5003, 5002, 5008, 5008}, {"T", 5013, 5002, 5018, 5008}};
    const Page huge{Concat({kAbove, kCells, inHugeGrid}), Join(Grid(200), OverBudgetGrid(1000))};
    const Page hugeTwice{Concat({inHugeGrid, inSecondHugeGrid}), Join(OverBudgetGrid(1000), OverBudgetGrid(5000))};
    const Page plain{Concat({kAbove, kCells}), Grid(200)};
    const std::string asText = Convert({{huge.texts, Grid(200)}, {hugeTwice.texts, {}}, plain});

    const std::string pdf = folder / "huge.pdf";
    ::testing::internal::CaptureStderr();
    const std::string written = Convert({huge, hugeTwice, plain}, "huge.pdf");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Page 1 of " + pdf + ": table too large, written as text\n" + "Page 2 of " + pdf +
                  ": table too large, written as text\n");
    EXPECT_EQ(written, asText);
    EXPECT_NE(written.find(kTableBlock), std::string::npos);
}

TEST_F(EngineExports, WithoutGuiNoDialogAndNoFiles)
{
    EXPECT_EQ(engine.SelectPdfFile((folder / "plug_ins/gridwise.api").c_str()), 1);
    EXPECT_EQ(engine.GetPdfFileCount(), 0);
    char out[GRIDWISE_FILE_NAME_BUFFER];
    std::memset(out, 'z', sizeof out);
    EXPECT_EQ(engine.GetPdfFileName(0, out), 1);
    EXPECT_EQ(out[0], 'z');
    EXPECT_EQ(engine.EndAll(), 0);
}

TEST_F(EngineExports, UnwritableOutputIsReportedAndTheBatchGoesOn)
{
    std::filesystem::create_directory(folder.path() / "blocked.txt");
    struct Case {
        std::string pdf;
        std::string reason;
    };
    for (const Case& c : {Case{folder / "blocked.pdf", "Is a directory"},
                          Case{folder / "missing/doc.pdf", "No such file or directory"},
                          Case{"", "no document was named"}}) {
        SCOPED_TRACE(c.pdf);
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(engine.SetFileName(c.pdf.c_str()), 0);
        ASSERT_EQ(engine.StartPdfConvert(), 0);
        Feed(0, {kAbove, {}});
        EXPECT_EQ(engine.SaveToFile(4), 0);
        EXPECT_EQ(engine.EndPdfConvert(), 0);
        const std::string message = ::testing::internal::GetCapturedStderr();
        const std::string target =
            c.pdf.empty() ? "the text file" : c.pdf.substr(0, c.pdf.size() - 4) + ".txt";
        EXPECT_NE(message.find("Cannot write " + target + ": " + c.reason), std::string::npos)
            << message;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "blocked.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / ".txt"));
    // The next document of the batch is written as usual.
    EXPECT_EQ(Convert({{kAbove, {}}}), kAboveBlock + "\r\n");
}

TEST_F(EngineExports, RewritingReplacesTheWholeFileAndLeavesNoScratchFile)
{
    WriteWholeFile(folder / "doc.txt", std::string(5000, 'x'));
    EXPECT_EQ(Convert({{kBelow, {}}}), kBelowBlock + "\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"doc.txt"});
}

}  // namespace
}  // namespace gridwise_test
