/*
 * Tests the scan reader on pictures the fixture renders from test documents. missingLanguages
 * names a package for each unknown language code and flags malformed ones, and WordReader throws
 * OcrError for a language it lacks. readScan turns a scanned ruled table into runs that fall
 * inside their cells plus stroked paths, leaves out words lying over given areas of real text, and
 * returns nothing for tiny or blank pictures. Each readScan call takes the picture, a Placement of
 * page left, page top and resolution, and a WordReader built for "eng".
 */
#include "scan_reading.h"

#include <algorithm>

#include "scan_fixture.h"

namespace ocr_test {
namespace {

using gridwise::testpdf::Document;
using gridwise::testpdf::RuledTable;
using gridwise::testpdf::ScanFlaws;

TEST(MissingLanguages, NameTheDebianPackageToInstall) {
    EXPECT_TRUE(pdfhost::ocr::missingLanguages("eng").empty());
    // Unknown codes keep their order, and the package name turns the code's underscore into a
    // hyphen: "chi_sim" gives tesseract-ocr-chi-sim.
    EXPECT_EQ(pdfhost::ocr::missingLanguages("eng+xyz+chi_sim"),
              (std::vector<std::string>{"xyz (Debian package tesseract-ocr-xyz)",
                                        "chi_sim (Debian package tesseract-ocr-chi-sim)"}));
    // A trailing "+" leaves an empty code, which is quoted and refused instead of being mapped to
    // a package.
    EXPECT_EQ(pdfhost::ocr::missingLanguages("eng+"), std::vector<std::string>{"\"\" (not a language code)"});
    // A code holding path characters is refused in the same way.
    EXPECT_EQ(pdfhost::ocr::missingLanguages("../eng"), std::vector<std::string>{"\"../eng\" (not a language code)"});
    EXPECT_THROW(pdfhost::ocr::WordReader("xyz"), pdfhost::ocr::OcrError);
}

// A scan of a ruled table reads back as the cell texts, each run inside its
// cell, and the table's rules as stroked paths, placed on the page.
TEST_F(ScanTest, AScannedTableGivesItsCellsAsRunsAndItsRulesAsPaths) {
    RuledTable table;
    table.left = 30;
    table.top = 130;
    table.columnWidths = {150, 90, 90};
    table.rowHeight = 24;
    table.fontSize = 12;
    table.cells = {{"Part", "Qty", "Price"}, {"Hex bolt", "481", "3607.50"}, {"Washer", "12", "0.40"}};
    Document document;
    document.addPage(400, 150).ruledTable(table);
    pdfhost::ocr::WordReader reader("eng");
    for (const int dpi : {300, 200}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        // The 200 dpi pass also spoils the scan with flaws, so the same cells must be found in
        // both a clean picture and a degraded one.
        const ScanFlaws flaws = dpi == 300 ? ScanFlaws{} : ScanFlaws{0.5, 1, 8, 60, 11};
        const pdfhost::ocr::GreyImage scan = scanOf(document, dpi, flaws);
        // The page's box starts at 10, 20, as a crop box may.
        const std::vector<pdfhost::Element> elements =
            pdfhost::ocr::readScan(scan, {10, 170, static_cast<double>(dpi)}, reader);
        std::vector<std::pair<std::string, pdfhost::Rect>> runs;
        int paths = 0;
        for (const pdfhost::Element& element : elements) {
            if (element.kind == pdfhost::kPathElement) {
                EXPECT_EQ(element.paint, pdfhost::kStroke);
                ++paths;
            }
            // Runs are gathered from every element, whatever its kind, as their text and a
            // rectangle taken from the quad's top-left and bottom-right corners.
            for (const pdfhost::TextRun& run : element.runs)
                runs.emplace_back(run.text, pdfhost::Rect{run.quad.tl.h, run.quad.tl.v, run.quad.br.h, run.quad.br.v});
        }
        // Three columns and three rows have four horizontal and four vertical rules, which gives 8
        // stroked paths.
        EXPECT_EQ(paths, 8);
        double x = 40;  // the table's left edge, shifted with the page
        for (size_t column = 0; column < 3; ++column) {
            for (size_t row = 0; row < 3; ++row) {
                const std::string& cell = table.cells[row][column];
                // The page top is 170, and the table starts 150 - 130 = 20 points below it. Row 1
                // therefore spans v from 126 down to 102.
                const double top = 170 - (150 - 130) - table.rowHeight * row;
                // A run matches a cell when its text is equal to the cell's and its centre lies
                // strictly inside the cell's rectangle.
                const auto found = std::find_if(runs.begin(), runs.end(), [&](const auto& run) {
                    const double h = (run.second.left + run.second.right) / 2, v = (run.second.top + run.second.bottom) / 2;
                    return run.first == cell && h > x && h < x + table.columnWidths[column] && v < top &&
                           v > top - table.rowHeight;
                });
                EXPECT_NE(found, runs.end()) << cell;
            }
            x += table.columnWidths[column];
        }
        // Exactly nine runs means no rule or noise was read as an extra word.
        EXPECT_EQ(runs.size(), 9u);
    }
}

TEST_F(ScanTest, WordsOverRealTextAreLeftOut) {
    Document document;
    document.addPage(200, 60).text(gridwise::testpdf::Font::kHelvetica, 14, 20, 30, "Invoice 4711");
    pdfhost::ocr::WordReader reader("eng");
    const pdfhost::ocr::GreyImage scan = scanOf(document, 300);
    const pdfhost::ocr::Placement placement{0, 60, 300};
    const auto runCount = [](const std::vector<pdfhost::Element>& elements) {
        size_t count = 0;
        for (const pdfhost::Element& element : elements) count += element.runs.size();
        return count;
    };
    // With no areas of real text, the two words read back as a single run.
    EXPECT_EQ(runCount(pdfhost::ocr::readScan(scan, placement, reader)), 1u);
    // The rectangle from h 18 to 120 and v 45 down to 25 covers the text drawn at 20, 30, so its
    // words are dropped.
    EXPECT_EQ(runCount(pdfhost::ocr::readScan(scan, placement, reader, {{18, 45, 120, 25}})), 0u);
}

// Pictures of any size, blank or not, read without harm.
TEST(ReadScan, TinyAndBlankPicturesGiveNothing) {
    pdfhost::ocr::WordReader reader("eng");
    // The sizes cover an empty picture, a single pixel, thin strips in both directions and a blank
    // square.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {3, 500}, {600, 2}, {300, 300}})
        EXPECT_TRUE(pdfhost::ocr::readScan(pdfhost::ocr::GreyImage(width, height), {0, 792, 300}, reader).empty())
            << width << " x " << height;
}

}  // namespace
}  // namespace ocr_test
