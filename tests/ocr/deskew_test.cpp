/*
 * Tests skew measurement and rotation in the OCR code. Synthetic PDF pages, either a ruled table
 * or twelve lines of prose, are scanned through the fixture with a chosen turn and flaws, and
 * measuredSkew must recover the turn within a tenth of a degree. turned is checked on a drawn line
 * it must level, and for the fill it uses beyond the picture.
 */
#include "deskew.h"

#include <cmath>

#include "dark_pixels.h"
#include "scan_fixture.h"

namespace ocr_test {
namespace {

using gridwise::testpdf::Document;
using gridwise::testpdf::Font;
using gridwise::testpdf::RuledTable;
using gridwise::testpdf::ScanFlaws;

// Marks as dark each pixel below the Otsu threshold, then measures the skew of that mask in
// degrees.
double measuredSkew(const pdfhost::ocr::GreyImage& scan, double dpi) {
    const int threshold = pdfhost::ocr::otsuThreshold(scan);
    pdfhost::ocr::PixelMask dark(scan.pixels.size());
    for (size_t i = 0; i < dark.size(); ++i) dark[i] = scan.pixels[i] < threshold;
    return pdfhost::ocr::skewAngle(dark, scan.width, scan.height, dpi);
}

Document ruledPage() {
    Document document;
    RuledTable table;
    table.left = 30;
    table.top = 190;
    table.columnWidths = {150, 100, 100, 100};
    table.cells = {{"Part", "Qty", "Price", "Total"}, {"Hex bolt", "12", "0.40", "4.80"}, {"Washer", "200", "0.02", "4.00"}};
    document.addPage(500, 250).ruledTable(table);
    return document;
}

// Twelve lines set 16 points apart, so a skew must be found from text alone, with no rules.
Document prosePage() {
    Document document;
    auto& page = document.addPage(500, 250);
    for (int line = 0; line < 12; ++line)
        page.text(Font::kTimes, 11, 30, 220 - 16 * line, "The quick brown fox jumps over the lazy dog, line " +
                                                             std::to_string(line + 1) + " of the page.");
    return document;
}

TEST_F(ScanTest, SkewIsMeasuredWithinATenthOfADegree) {
    const struct {
        const char* name;
        Document (*page)();
        double degrees;
        int dpi;
        ScanFlaws flaws;
    } cases[] = {
        {"rules, level", ruledPage, 0, 150, {}},
        {"rules, 0.3 degrees", ruledPage, 0.3, 150, {}},
        {"rules, -1 degree, blurred and noised", ruledPage, -1.0, 150, {0, 1, 12, 60, 3}},
        {"rules, 2.5 degrees", ruledPage, 2.5, 150, {}},
        {"prose without rules, 0.7 degrees", prosePage, 0.7, 150, {}},
        {"prose without rules, -0.4 degrees, noised", prosePage, -0.4, 150, {0, 1, 10, 60, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScanFlaws flaws = c.flaws;
        flaws.turnDegrees = c.degrees;
        // The fixture turns the scan by the case's degrees, and the measurement must come back
        // within 0.1 of them.
        EXPECT_NEAR(measuredSkew(scanOf(c.page(), c.dpi, flaws), c.dpi), c.degrees, 0.1);
    }
}

TEST(Turned, LevelsALineThatFalls) {
    // A line falling 10 pixels over 400, drawn with its centre at the middle.
    pdfhost::ocr::GreyImage image(401, 101);
    // atan(10/400) is about 1.43 degrees; turning by that levels the line. At x = 20 the line is
    // drawn at round(50 + 0.025 * -180) = 46, and once turned it must lie within a row of 50.
    const double slope = 10.0 / 400;
    for (int x = 0; x < 401; ++x) image.at(x, static_cast<int>(std::lround(50 + slope * (x - 200)))) = 0;
    const pdfhost::ocr::GreyImage level = pdfhost::ocr::turned(image, std::atan(slope) * 180 / M_PI, 255);
    for (const int x : {20, 200, 380}) {
        int darkest = 0;
        for (int y = 0; y < 101; ++y)
            if (level.at(x, y) < level.at(x, darkest)) darkest = y;
        EXPECT_NEAR(darkest, 50, 1) << "at x = " << x;
    }
    // What comes in from outside the picture is the fill.
    EXPECT_EQ(pdfhost::ocr::turned(image, 10, 77).at(0, 0), 77);
}

}  // namespace
}  // namespace ocr_test
