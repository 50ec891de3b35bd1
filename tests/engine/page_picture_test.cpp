// Page pictures: what each layer puts where on an analysed page, and the
// picture folder, which keeps everything but an earlier run's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "page_driver.h"
#include "page_picture.h"
#include "page_store.h"
#include "picture_folder.h"
#include "picture_pixels.h"
#include "test_files.h"
#include "test_records.h"
#include "whitespace_findings.h"

namespace gridwise_test {
namespace {

namespace fs = std::filesystem;
using gridwise::testpictures::tintedPixels;

// Passed to ProcessPage as its message callback, so any message the page driver reports during a
// test is recorded as a test failure instead of being ignored.
void NoMessage(const char* message)
{
    ADD_FAILURE() << message;
}

// One page, 612 x 792 points unless a test moves its box, analysed as a
// batch with every option off analyses it.
class AnalysedPage : public testing::Test {
protected:
    // Each test starts with one page, index 0, in its own list; the helpers below add records to
    // page 0, and the destructor hands the whole list to ReleasePages.
    AnalysedPage() { gridwise::AddPage(pages_, NewPage(0)); }
    ~AnalysedPage() override { gridwise::ReleasePages(pages_); }

    // Valid for the fixture's whole life, because the constructor put exactly one page in pages_.
    PageRecord& page() { return *pages_.front(); }
    void Text(const char* text, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        // An ASSERT in a void helper returns from the helper only: the test goes on, but it is
        // already marked failed if AddText answers anything other than kKept.
        ASSERT_EQ(gridwise::AddText(pages_, 0, NewText(text, x1, y1, x2, y2)), gridwise::kKept);
    }
    void Path(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t paint = 1)
    {
        // Paint defaults to 1; a test passes 0 to get a path that the picture draws grey.
        ASSERT_EQ(gridwise::AddPath(pages_, 0, NewPath(x1, y1, x2, y2, paint)), gridwise::kKept);
    }
    // A table of two cells side by side, 72..172..272 by 100..130, with
    // one text in the left cell, and a line of free text above it.
    void TwoCellsAndFreeText()
    {
        // Zero-thickness rules at y 100 and 130 and verticals at 72, 172 and 272 make two cells
        // 100 points wide; "Bolt" sits inside the left cell, and the free text at y 50..60 lies
        // wholly above the top rule.
        Path(72, 100, 272, 100);
        Path(72, 130, 272, 130);
        for (int32_t x : {72, 172, 272})
            Path(x, 100, x, 130);
        Text("Bolt", 80, 110, 120, 120);
        Text("Free text", 72, 50, 200, 60);
    }
    // A rule 72..265 at 94, over a table without rules of three columns,
    // 72..107, 165..180 and 235..265 by 100..146, and a paragraph beside
    // margin notes, 72..367 by 300..346, whose notes lie beyond a corridor
    // 327..342; 5 points a character, 12 a line.
    void RuleTableAndProse()
    {
        // A one-point rule six points above the first row, which starts at y 100.
        Path(72, 94, 265, 95);
        const char* rows[][3] = {
            {"Item", "Qty", "Price"}, {"Bolts", "12", "0.40"}, {"Nuts", "140", "12.00"}, {"Washers", "8", "110.25"}};
        int32_t y = 100;
        for (const auto& row : rows) {
            // Five points a character: "Washers" is 35 wide, giving 72..107; quantities are
            // right-aligned at 180, so "140" spans 165..180; prices are right-aligned at 265, so
            // "110.25" spans 235..265.
            const int32_t widths[3] = {5 * int32_t(std::strlen(row[0])), 5 * int32_t(std::strlen(row[1])),
                                       5 * int32_t(std::strlen(row[2]))};
            Text(row[0], 72, y, 72 + widths[0], y + 10);
            Text(row[1], 180 - widths[1], y, 180, y + 10);
            Text(row[2], 265 - widths[2], y, 265, y + 10);
            // Four rows at 100, 112, 124 and 136, so the last row ends at 146.
            y += 12;
        }
        // The four lines end at 317, 307, 327 and 322, and the notes start at 342, so the corridor
        // 327..342 is empty in every line; notes stand only beside the first and third lines.
        Text("The committee met on Tuesday to review the budget", 72, 300, 317, 310);
        Text("p. 12", 342, 300, 367, 310);
        Text("for the coming year and agreed that the reserve", 72, 312, 307, 322);
        Text("should be kept at its present level until the audit", 72, 324, 327, 334);
        Text("p. 14", 342, 324, 367, 334);
        Text("is complete in the spring of next year so that the", 72, 336, 322, 346);
    }
    // Each call makes a fresh analysis whose findings go into writtenTables_ and whitespace_ for
    // the test to inspect, and then draws from those same findings. A default options value leaves
    // every batch option off.
    QImage Drawn(const gridwise::BatchOptions& options = {})
    {
        gridwise::AnalysedPage analysed;
        gridwise::ProcessPage(page(), options, NoMessage, analysed, &writtenTables_, &whitespace_);
        return gridwise::DrawPagePicture(page(), writtenTables_, &whitespace_);
    }
    // A box of page points as picture pixels.
    static QRect Pixels(double left, double x1, double y1, double x2, double y2)
    {
        // The scale is fixed by 792 points rather than by the page's own size: the tests expect a
        // 612-point width to give 773 pixels and a 792-point width to give 1000. Only x is shifted
        // by the box's left edge; y is used as is, and toAlignedRect takes the smallest
        // whole-pixel rectangle that covers the box.
        const double scale = gridwise::kPictureLongSide / 792.0;
        return QRectF(QPointF((x1 - left) * scale, y1 * scale), QPointF((x2 - left) * scale, y2 * scale))
            .toAlignedRect();
    }

    // Filled by Drawn and read by the tests: the tables written as rows, and what the white-space
    // search found.
    std::vector<const gridwise::Table*> writtenTables_;
    gridwise::WhitespaceFindings whitespace_;

private:
    gridwise::PageList pages_;
};

// Counts near-neutral pixels (saturation under 0.02) that are darker than white (value under 250),
// so the white background never counts. QRect bottom() and right() are inclusive, so both edges of
// the area are scanned.
int GreyPixels(const QImage& picture, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.hsvSaturationF() < 0.02 && pixel.value() < 250)
                ++count;
        }
    return count;
}

// The path of paint 0 at 400..500 by 400..450 lies outside the table; it checks the grey drawing
// of unpainted paths.
TEST_F(AnalysedPage, EachLayerPaintsItsOwnPlace)
{
    TwoCellsAndFreeText();
    Path(400, 400, 500, 450, 0);
    const QImage picture = Drawn();
    ASSERT_EQ(writtenTables_.size(), 1u);
    ASSERT_EQ(picture.width(), 773);
    // At this scale the 792-point page is about 1000 pixels high, so any extra height is the
    // legend.
    ASSERT_GT(picture.height(), 1000) << "the legend lies below the page";
    // The colour of the first table, numbered from 1.
    const QColor table = gridwise::TableColour(1);

    const QRect inCell = Pixels(0, 80, 110, 120, 120);
    EXPECT_GT(tintedPixels(picture, inCell, table), 0) << "a placed text takes its table's colour";
    const QRect freeText = Pixels(0, 72, 50, 200, 60);
    EXPECT_EQ(tintedPixels(picture, freeText, table), 0);
    EXPECT_GT(GreyPixels(picture, freeText), 0) << "free text is grey";

    // Kept one point inside the rules at 172 and 272, so a tint found here comes from the empty
    // cell's outline.
    const QRect rightCell = Pixels(0, 173, 101, 271, 129);
    EXPECT_GT(tintedPixels(picture, rightCell, table), 0) << "an empty cell is outlined";
    // A thin strip over the middle vertical at x 172, between y 112 and 118, well away from both
    // horizontal rules, so only the vertical colour can appear in it.
    const QRect middleRule = Pixels(0, 171, 112, 173, 118);
    EXPECT_GT(tintedPixels(picture, middleRule, QColor(214, 39, 40)), 0) << "vertical ruling line";
    const QRect topRule = Pixels(0, 190, 99, 250, 101);
    EXPECT_GT(tintedPixels(picture, topRule, QColor(31, 119, 180)), 0) << "horizontal ruling line";
    // The path's box widened by one point on each side.
    EXPECT_GT(GreyPixels(picture, Pixels(0, 399, 399, 501, 451)), 0) << "a path of paint 0";
}

TEST_F(AnalysedPage, TheTextsOfATableNotWrittenAsRowsAreGrey)
{
    TwoCellsAndFreeText();
    // The page's last text lies right of the table, so the walk never
    // leaves the table downward and writes the whole page as free text.
    Text("Beside", 300, 110, 340, 120);
    const QImage picture = Drawn();
    // Nothing is written as rows, yet the next checks show the cell text drawn grey while the cell
    // outlines keep the table colour.
    ASSERT_TRUE(writtenTables_.empty());
    const QRect inCell = Pixels(0, 80, 110, 120, 120);
    EXPECT_EQ(tintedPixels(picture, inCell, gridwise::TableColour(1)), 0);
    EXPECT_GT(GreyPixels(picture, inCell), 0);
    const QRect rightCell = Pixels(0, 173, 101, 271, 129);
    EXPECT_GT(tintedPixels(picture, rightCell, gridwise::TableColour(1)), 0) << "its cells are still drawn";
}

TEST_F(AnalysedPage, ThePageBoxSetsTheSizeAndTheLeftEdge)
{
    // A box 792 points wide from x 100 gives 1000 pixels of width; the 612-point height gives 773
    // pixels plus the legend.
    page().boxLeft = 100;
    page().boxRight = 892;
    page().boxBottom = 612;
    TwoCellsAndFreeText();
    const QImage picture = Drawn();
    ASSERT_EQ(picture.width(), 1000);
    ASSERT_GT(picture.height(), 773);
    // Pixels is given the box's left edge, so page x 100 maps to pixel 0.
    EXPECT_GT(tintedPixels(picture, Pixels(100, 100, 100, 120, 130), gridwise::TableColour(1)), 0);
}

TEST_F(AnalysedPage, TheWhiteSpaceSearchShowsItsHintsCorridorsAndRejectedBlocks)
{
    RuleTableAndProse();
    gridwise::BatchOptions options;
    options.whitespaceTables = true;
    const QImage picture = Drawn(options);
    ASSERT_EQ(whitespace_.blocks.size(), 2u);
    ASSERT_EQ(writtenTables_.size(), 1u);
    const QColor hint(200, 0, 200), corridor(240, 180, 0), rejected(220, 20, 80);

    // The rule at 94..95 is shown as a hint for the table below it.
    EXPECT_GT(tintedPixels(picture, Pixels(0, 100, 93, 240, 96), hint), 0) << "the rule over the table";
    // Lies between the item column, which ends at 107 at most, and the quantity column, which
    // starts at 165 at the earliest, inside the gap the search marks as a corridor.
    const QRect tableCorridor = Pixels(0, 112, 101, 125, 145);
    EXPECT_GT(tintedPixels(picture, tableCorridor, corridor), 0);
    EXPECT_GT(tintedPixels(picture, Pixels(0, 80, 110, 100, 120), gridwise::TableColour(1)), 0)
        << "the table found is drawn as every table";
    // The block that became a table carries no rejected tint anywhere over its area.
    EXPECT_EQ(tintedPixels(picture, Pixels(0, 72, 97, 265, 146), rejected), 0);

    // On the paragraph's second line, where no note stands, inside the paragraph block that the
    // search rejects.
    const QRect besideNotes = Pixels(0, 345, 313, 365, 321);
    EXPECT_GT(tintedPixels(picture, besideNotes, rejected), 0) << "the paragraph's area";
    // Below the first line, where the tab sits, so only the block's tint can appear here, never a
    // corridor.
    const QRect paragraphBelowTab = Pixels(0, 200, 314, 300, 345);
    EXPECT_EQ(tintedPixels(picture, paragraphBelowTab, corridor), 0);
    EXPECT_GT(tintedPixels(picture, paragraphBelowTab, rejected), 0);
    // The reason's tab stands above the paragraph: its first line, from 300
    // down, shows only the block's pale tint.
    const auto solidPixels = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.hsvSaturationF() > 0.6 && std::abs(pixel.hsvHueF() - rejected.hsvHueF()) < 0.03) ++count;
            }
        return count;
    };
    // A strip just above the paragraph's top edge at 300.
    EXPECT_GT(solidPixels(Pixels(0, 80, 291, 150, 298)), 0) << "the tab above the paragraph";
    // A strip inside the first line, 300..310.
    EXPECT_EQ(solidPixels(Pixels(0, 80, 302, 150, 309)), 0) << "the paragraph's first line";
}

TEST_F(AnalysedPage, WithoutWhiteSpaceFindingsThePictureIsAsBefore)
{
    // With every option off the search does not run, so the picture must match one drawn without
    // any findings at all.
    RuleTableAndProse();
    const QImage withFindings = Drawn();
    EXPECT_TRUE(whitespace_.blocks.empty());
    EXPECT_TRUE(whitespace_.hints.horizontals.empty());
    EXPECT_EQ(withFindings, gridwise::DrawPagePicture(page(), writtenTables_))
        << "no marks and no legend entries of the search that did not run";
}

TEST_F(AnalysedPage, APageWithoutTextStillGetsItsPicture)
{
    // A single rule makes no table, yet the page is still drawn at full width, with the rule in
    // grey.
    Path(72, 100, 272, 100);
    const QImage picture = Drawn();
    EXPECT_EQ(picture.width(), 773);
    EXPECT_GT(GreyPixels(picture, Pixels(0, 72, 99, 272, 101)), 0);
}

TEST(PictureNames, FollowTheTextFileAndThePagePosition)
{
    // Only the text file's extension is replaced by "-tables"; a dot in a folder name is not taken
    // for an extension.
    EXPECT_EQ(gridwise::PicturesFolder("/data/report.txt"), "/data/report-tables");
    EXPECT_EQ(gridwise::PicturesFolder("report.txt"), "report-tables");
    EXPECT_EQ(gridwise::PicturesFolder("/data.v2/report.txt"), "/data.v2/report-tables");
    // The page position counts from 0 and the name from 1, padded to four digits; wider numbers
    // are not cut, so 9999 gives page-10000.
    EXPECT_EQ(gridwise::PictureFileName(0), "page-0001.png");
    EXPECT_EQ(gridwise::PictureFileName(9998), "page-9999.png");
    EXPECT_EQ(gridwise::PictureFileName(9999), "page-10000.png");
}

// Sorted so the comparison does not depend on the order in which the directory lists its entries.
std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only the plain files named page-, then digits, then .png are removed; a folder of that name,
// other extensions, other words and a capital P all stay.
TEST(PicturesFolder, LosesOnlyTheEarlierPictures)
{
    ScratchFolder scratch;
    const std::string folder = scratch / "report-tables";
    // Also creates report-tables itself, holding a directory that has a picture's name.
    fs::create_directories(folder + "/page-0003.png");
    for (const char* name : {"page-0001.png", "page-0009.png", "page-12345.png", "notes.txt", "page-notes.png",
                             "page-0002.png.bak", "Page-0004.png"})
        WriteWholeFile(folder + "/" + name, name);

    std::string reason;
    EXPECT_TRUE(gridwise::PreparePicturesFolder(folder, reason)) << reason;
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"Page-0004.png", "notes.txt", "page-0002.png.bak",
                                                         "page-0003.png", "page-notes.png"}));
}

// Missing parents are made as well; a file standing at the folder's name is refused with a reason
// and left unchanged.
TEST(PicturesFolder, IsMadeWhenMissingAndRefusedWhenAFileHasItsName)
{
    ScratchFolder scratch;
    std::string reason;
    EXPECT_TRUE(gridwise::PreparePicturesFolder(scratch / "new/report-tables", reason)) << reason;
    EXPECT_TRUE(fs::is_directory(scratch / "new/report-tables"));

    WriteWholeFile(scratch / "taken-tables", "a file");
    EXPECT_FALSE(gridwise::PreparePicturesFolder(scratch / "taken-tables", reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(ReadWholeFile(scratch / "taken-tables"), "a file");
}

TEST_F(AnalysedPage, APictureIsWrittenUnderItsPositionsName)
{
    ScratchFolder scratch;
    TwoCellsAndFreeText();
    // Called only to fill writtenTables_ for the picture written below.
    Drawn();
    std::string reason;
    // Position 1 is written as page-0002.png; a missing target folder makes the call fail with a
    // reason.
    ASSERT_TRUE(gridwise::WritePagePicture(page(), writtenTables_, 1, scratch.path().string(), reason)) << reason;
    const QImage read(QString::fromStdString(scratch / "page-0002.png"));
    EXPECT_EQ(read.width(), 773);
    EXPECT_FALSE(gridwise::WritePagePicture(page(), writtenTables_, 0, scratch / "missing", reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace gridwise_test
