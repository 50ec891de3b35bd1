// Telling scanned pages from pages with a text layer.
#include <string>
#include <vector>

#include "content_fixture.h"
#include "scanned_page.h"

namespace content_test {
namespace {

using pdfhost::PageText;
using pdfhost::Rect;

// coveredShare gives the share of the page's area that the union of the boxes covers, clipped to
// the page. A cross of two 20-wide bands covers 2000 + 2000 − 400 = 3600 of 10000, so 0.36. A box
// reaching past the page keeps only its 50 × 100 part, so 0.5.
TEST(CoveredShare, CountsOverlapsOnceAndLeavesOutWhatLiesOffThePage) {
    // Boxes here are written with the higher y before the lower one, as {0, 100, 100, 0} is the
    // 100 × 100 page.
    const Rect page{0, 100, 100, 0};
    const struct {
        const char* name;
        std::vector<Rect> boxes;
        double share;
    } cases[] = {
        {"nothing", {}, 0},
        {"the whole page", {{0, 100, 100, 0}}, 1},
        {"strips one above the other", {{0, 100, 100, 75}, {0, 75, 100, 50}, {0, 50, 100, 25}, {0, 25, 100, 0}}, 1},
        {"two overlapping halves", {{0, 100, 60, 0}, {40, 100, 100, 0}}, 1},
        {"the same box twice", {{0, 50, 100, 0}, {0, 50, 100, 0}}, 0.5},
        {"a box reaching past the page", {{-50, 200, 50, -100}}, 0.5},
        {"a box off the page", {{200, 300, 300, 200}}, 0},
        {"a cross", {{40, 100, 60, 0}, {0, 60, 100, 40}}, 0.36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(pdfhost::coveredShare(c.boxes, page), c.share, 1e-9);
    }
}

// A white grey image of 4 x 4 pixels drawn over `box` (x, y, width, height).
std::string image(gridwise::testpdf::Page& page, const std::string& box) {
    const std::string name = page.addImage(4, 4, std::string(16, '\xff'));
    // q and Q save and restore the graphics state, so one image's cm matrix, which stretches the
    // unit square to the box, does not carry into the next drawing.
    return "q " + box + " cm /" + name + " Do Q\n";
}

// An image short of the margins covers 560 × 740 of 612 × 792, about 0.86 of the page, and still
// counts as a scan, while one on half the page gives kNone. Text in render mode 3 is invisible yet
// gives kTextLayer; a small visible page number over a full-page image does not.
TEST_F(ContentTest, APageIsAScanWhenImagesWithoutTextCoverMostOfIt) {
    const struct {
        const char* name;
        std::vector<std::string> images;  // "w 0 0 h x y" of each image
        std::string text;                 // content drawn after the images
        PageText expected;
    } cases[] = {
        {"one image a page", {"612 0 0 792 0 0"}, "", PageText::kScanned},
        {"strips a scanner cut", {"612 0 0 264 0 0", "612 0 0 264 0 264", "612 0 0 264 0 528"}, "",
         PageText::kScanned},
        {"an image short of the margins", {"560 0 0 740 26 26"}, "", PageText::kScanned},
        {"a page number over the scan", {"612 0 0 792 0 0"}, "BT /Helv 9 Tf 300 20 Td (12) Tj ET\n",
         PageText::kScanned},
        {"an invisible text layer over the scan", {"612 0 0 792 0 0"},
         "BT 3 Tr /Helv 9 Tf 72 700 Td (Invoice number 4711) Tj ET\n", PageText::kTextLayer},
        {"a photo on half the page", {"612 0 0 396 0 0"}, "", PageText::kNone},
        {"text beside a photo", {"612 0 0 396 0 0"}, "BT /Helv 9 Tf 72 700 Td (A caption) Tj ET\n",
         PageText::kTextLayer},
        {"a blank page", {}, "", PageText::kNone},
        {"a drawing", {}, "72 72 m 500 500 l S\n", PageText::kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gridwise::testpdf::Document pdf;
        gridwise::testpdf::Page& page = pdf.addPage();
        for (const std::string& box : c.images) page.content += image(page, box);
        page.content += c.text;
        pdf.save(file("t.pdf"));
        // Left unread, a scan keeps its mark.
        EXPECT_EQ(pdfhost::Document::Open(file("t.pdf"), {}, {pdfhost::ScanReading::Mode::kOff, "eng"})->readPage(0).text,
                  c.expected);
    }
}

// Names must match exactly: the empty name, another letter case, another word or a trailing space
// all give nullopt.
TEST(ScanModeNamed, NamesTheThreeModesAndNothingElse) {
    EXPECT_EQ(pdfhost::scanModeNamed("auto"), pdfhost::ScanReading::Mode::kAuto);
    EXPECT_EQ(pdfhost::scanModeNamed("off"), pdfhost::ScanReading::Mode::kOff);
    EXPECT_EQ(pdfhost::scanModeNamed("force"), pdfhost::ScanReading::Mode::kForce);
    for (const char* name : {"", "Auto", "on", "auto "}) EXPECT_EQ(pdfhost::scanModeNamed(name), std::nullopt) << name;
}

}  // namespace
}  // namespace content_test
