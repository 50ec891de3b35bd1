/*
 * Checks what pdfhost reads from a page. Each test writes a small PDF with the testpdf builder
 * into the fixture's temporary folder, opens it with pdfhost::Document, and compares readPage's
 * elements with expected kinds, paints, texts and boxes. Most comparisons go through seen(), which
 * rounds boxes to whole points measured down from the top of the page box, with halves rounding
 * up. Table-driven cases run under SCOPED_TRACE, so a failure names its case.
 */
#include <string>
#include <vector>

#include "content_fixture.h"

namespace content_test {
namespace {

using gridwise::testpdf::Box;
using gridwise::testpdf::Document;
using pdfhost::kAreaElement;
using pdfhost::kImageElement;
using pdfhost::kPathElement;
using pdfhost::kTextElement;

// One case: a content stream for a 612 x 792 page, and the flat list seen() should return for it.
struct ContentCase {
    const char* name;
    std::string content;
    std::vector<Seen> expected;
};

// Boxes are in whole points, y measured down from the top of the 792-point
// page, as the plug-in hands them on.
TEST_F(ContentTest, PathsBecomeOneElementPerSubpathWithTheirPaint) {
    // Painted paths grow by half the 1-point line width on each side, and filled ones do too.
    // Worked: the stroke from 72 700 to 272 700 spans x 71.5..272.5 and y 699.5..700.5, so left is
    // 72, right is 273, top is 792 - 700.5 = 91.5, which rounds to 92, and bottom is 93. The paint
    // codes shown are 0 clip only, 1 stroke, 2 fill, 3 fill and stroke, 4 even-odd fill, and 5
    // even-odd fill and stroke. A 100 x 20 fill becomes an area, while 200 x 1 and 3 x 3 fills
    // stay paths.
    const std::vector<ContentCase> cases = {
        {"separate strokes, grown by half a point",
         "1 w 72 700 m 272 700 l S 72 680 m 272 680 l S\n",
         {{kPathElement, 1, "", {72, 92, 273, 93}}, {kPathElement, 1, "", {72, 112, 273, 113}}}},
        {"one path of many rectangles",
         "72 600 100 20 re 172 600 100 20 re 272 600 100 20 re S\n",
         {{kPathElement, 1, "", {72, 172, 173, 193}},
          {kPathElement, 1, "", {172, 172, 273, 193}},
          {kPathElement, 1, "", {272, 172, 373, 193}}}},
        {"a filled thin rectangle is a rule", "72 500 200 1 re f\n", {{kPathElement, 2, "", {72, 291, 273, 293}}}},
        {"a filled cell background is an area", "72 400 100 20 re f\n",
         {{kAreaElement, 2, "", {72, 372, 173, 393}}}},
        {"a filled square of 3 points is a path", "72 100 3 3 re f\n", {{kPathElement, 2, "", {72, 689, 76, 693}}}},
        {"fill and stroke", "72 300 100 20 re B\n", {{kPathElement, 3, "", {72, 472, 173, 493}}}},
        {"even-odd fill", "72 300 100 1 re f*\n", {{kPathElement, 4, "", {72, 491, 173, 493}}}},
        {"even-odd fill and stroke", "72 300 100 20 re B*\n", {{kPathElement, 5, "", {72, 472, 173, 493}}}},
        {"a clip-only path keeps its bare box", "q 72 200 100 20 re W n Q\n",
         {{kPathElement, 0, "", {72, 572, 172, 592}}}},
        {"a painted path that also clips stays one element", "q 72 200 100 1 re W f Q\n",
         {{kPathElement, 2, "", {72, 591, 173, 593}}}},
        {"a closed triangle of lines", "72 100 m 172 100 l 122 150 l h S\n",
         {{kPathElement, 1, "", {72, 642, 173, 693}}}},
        {"an inline image, then the content after it",
         "q 100 0 0 50 72 600 cm BI /W 2 /H 2 /BPC 8 /CS /G ID abcd EI Q 72 500 m 172 500 l S\n",
         {{kImageElement, 0, "", {72, 142, 172, 192}}, {kPathElement, 1, "", {72, 292, 173, 293}}}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seen(readContent(c.content)), c.expected);
    }
}

// The cm maps the unit square to x 72..172 and y 600..650, which is 142..192 from the top, with no
// half-point growth. The soft mask leaves this single element unchanged.
TEST_F(ContentTest, EachImageIsOneElementCoveringItsSquare) {
    struct ImageCase {
        const char* name;
        std::string softMask;
    };
    const std::vector<ImageCase> cases = {{"plain", ""}, {"with a soft mask", "\xFF\x80\x80\xFF"}};
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document pdf;
        gridwise::testpdf::Page& page = pdf.addPage();
        const std::string image = page.addImage(2, 2, "\x10\x20\x30\x40", c.softMask);
        page.content = "q 100 0 0 50 72 600 cm /" + image + " Do Q\n";
        EXPECT_EQ(seen(open(pdf)->readPage(0)), (std::vector<Seen>{{kImageElement, 0, "", {72, 142, 172, 192}}}));
    }
}

// The clip rectangle comes first as a paint-0 path, and the shading then takes the same box. The
// stroke after Q shows that reading goes on past the shading.
TEST_F(ContentTest, AShadingIsOneElementCoveringItsClip) {
    Document pdf;
    gridwise::testpdf::Page& page = pdf.addPage();
    const std::string shading = page.addShading(72, 600, 172, 600);
    page.content = "q 72 600 100 50 re W n /" + shading + " sh Q 72 500 m 172 500 l S\n";
    const std::vector<Seen> expected = {{kPathElement, 0, "", {72, 142, 172, 192}},
                                        {pdfhost::kShadingElement, 0, "", {72, 142, 172, 192}},
                                        {kPathElement, 1, "", {72, 292, 173, 293}}};
    EXPECT_EQ(seen(open(pdf)->readPage(0)), expected);
}

// Courier at size 10 advances 6 points per glyph, as the boxes show. A run spans from a quarter of
// the size below the baseline to three quarters above it, here 697.5..707.5, which is 85..95 from
// the top. Worked: 'Alpha ' is 36 wide and ends at 108, then word spacing 20 starts 'Beta ' at
// 128. A kern of 80 pulls 'ble' back 0.8 and stays inside the word, while -3000 moves 'Next' 30
// points on and starts a new run.
TEST_F(ContentTest, TextRunsAreBuiltFromGlyphsBySameLineAndWordGap) {
    const std::vector<ContentCase> cases = {
        {"cells set apart by word spacing",
         "BT /Cour 10 Tf 20 Tw 72 700 Td (Alpha Beta Gamma) Tj ET\n",
         {{kTextElement, 0, "Alpha ", {72, 85, 108, 95}},
          {kTextElement, 0, "Beta ", {128, 85, 158, 95}},
          {kTextElement, 0, "Gamma", {178, 85, 208, 95}}}},
        {"kerning inside a word and a word-sized gap",
         "BT /Cour 10 Tf 72 700 Td [(Ta) 80 (ble) -3000 (Next)] TJ ET\n",
         {{kTextElement, 0, "Table", {72, 85, 101, 95}}, {kTextElement, 0, "Next", {131, 85, 155, 95}}}},
        {"a string per glyph", "BT /Cour 10 Tf 72 700 Td (W) Tj (o) Tj (r) Tj (d) Tj ET\n",
         {{kTextElement, 0, "Word", {72, 85, 96, 95}}}},
        {"a glyph per positioned string", "BT /Cour 10 Tf 72 700 Td (W) Tj 6 0 Td (o) Tj 6 0 Td (r) Tj ET\n",
         {{kTextElement, 0, "Wor", {72, 85, 90, 95}}}},
        {"CJK text through Identity-H", "BT /Cjk 12 Tf 72 700 Td <4E2D6587> Tj ET\n",
         {{kTextElement, 0, "\u4e2d\u6587", {72, 83, 96, 95}}}},
        {"a control character becomes a blank", "BT /Cjk 12 Tf 72 700 Td <004100090042> Tj ET\n",
         {{kTextElement, 0, "A B", {72, 83, 108, 95}}}},
        {"a change of font does not end a run", "BT /Helv 10 Tf 72 700 Td (Bold) Tj /HelvB 10 Tf (er) Tj ET\n",
         {{kTextElement, 0, "Bolder", {72, 85, 101, 95}}}},
        {"runs in two fonts on one baseline share their top",
         "BT /Times 10 Tf 72 700 Td (Left) Tj ET BT /HelvB 10 Tf 200 700 Td (Right) Tj ET\n",
         {{kTextElement, 0, "Left", {72, 85, 89, 95}}, {kTextElement, 0, "Right", {200, 85, 226, 95}}}},
        {"invisible text is still text", "BT 3 Tr /Cour 10 Tf 72 700 Td (Hidden) Tj ET\n",
         {{kTextElement, 0, "Hidden", {72, 85, 108, 95}}}},
        {"text drawn twice over itself gives two runs", "BT /Cour 10 Tf 72 700 Td (Dup) Tj 0.3 0 Td (Dup) Tj ET\n",
         {{kTextElement, 0, "Dup", {72, 85, 90, 95}}, {kTextElement, 0, "Dup", {72, 85, 90, 95}}}},
        {"a glyph raised by a fifth of the size stays on the line",
         "BT /Cour 10 Tf 72 700 Td (Low) Tj 18 2 Td (High) Tj ET\n",
         {{kTextElement, 0, "LowHigh", {72, 85, 114, 95}}}},
        {"a glyph raised by half the size starts a new run",
         "BT /Cour 10 Tf 72 700 Td (Low) Tj 18 5 Td (High) Tj ET\n",
         {{kTextElement, 0, "Low", {72, 85, 90, 95}}, {kTextElement, 0, "High", {90, 80, 114, 90}}}},
        {"a new line starts a new run", "BT /Cour 10 Tf 12 TL 72 700 Td (One) Tj T* (Two) Tj ET\n",
         {{kTextElement, 0, "One", {72, 85, 90, 95}}, {kTextElement, 0, "Two", {72, 97, 90, 107}}}},
        {"size scaled by the graphics matrix", "q 2 0 0 2 0 0 cm BT /Cour 10 Tf 36 350 Td (Big) Tj ET Q\n",
         {{kTextElement, 0, "Big", {72, 77, 108, 97}}}},
    };
    // Raising 'High' by 2 points, a fifth of the size, joins it to 'Low', which ends at 90, where
    // the Td starts it. Raising it by 5 starts a new run at 702.5..712.5, which is 80..90 from the
    // top. In the scaled case the cm doubles both the size and the position, so 'Big' lies at 72,
    // 700 and spans 695..715.
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seen(readContent(c.content)), c.expected);
    }
}

// Boxes of the clip paths: x 72 to 105 (or 100 to 150), y 690 to 710.
TEST_F(ContentTest, GlyphsWhoseOriginLiesOutsideTheClipAreLeftOut) {
    // A glyph is kept when its origin lies inside the clip, yet the run's box still covers whole
    // glyphs. Worked: 'Clipped' has origins 72, 78, ..., 108, the clip ends at 105, so 'd' is
    // dropped and 'Clippe' ends at 108. Starting at 88, the glyphs at 88 and 94 lie left of 100,
    // so 'cdef' spans 100..124.
    const std::vector<ContentCase> cases = {
        {"a string running past its cell's clip",
         "q 72 690 33 20 re W n BT /Cour 10 Tf 72 700 Td (Clipped) Tj ET Q\n",
         {{kPathElement, 0, "", {72, 82, 105, 102}}, {kTextElement, 0, "Clippe", {72, 85, 108, 95}}}},
        {"a string starting before the clip",
         "q 100 690 50 20 re W n BT /Cour 10 Tf 88 700 Td (abcdef) Tj ET Q\n",
         {{kPathElement, 0, "", {100, 82, 150, 102}}, {kTextElement, 0, "cdef", {100, 85, 124, 95}}}},
        {"a line above the clip", "q 72 690 33 20 re W n BT /Cour 10 Tf 72 720 Td (Above) Tj ET Q\n",
         {{kPathElement, 0, "", {72, 82, 105, 102}}}},
        {"invisible text inside the clip is kept",
         "q 72 690 33 20 re W n BT 3 Tr /Cour 10 Tf 72 700 Td (Hid) Tj ET Q\n",
         {{kPathElement, 0, "", {72, 82, 105, 102}}, {kTextElement, 0, "Hid", {72, 85, 90, 95}}}},
        {"text after the clip is restored",
         "q 72 690 33 20 re W n Q BT /Cour 10 Tf 72 700 Td (Clipped) Tj ET\n",
         {{kPathElement, 0, "", {72, 82, 105, 102}}, {kTextElement, 0, "Clipped", {72, 85, 114, 95}}}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seen(readContent(c.content)), c.expected);
    }
}

TEST_F(ContentTest, EachTextObjectIsOneElementWithItsRunsAndBox) {
    // Both strings share one text object, so the element's box is their union. 'Big' under Tm
    // scale 2 covers 72..108 by 695..715, and 'small' covers 200..230, which gives 72..230 by
    // 77..97 from the top.
    const pdfhost::PageContent page =
        readContent("BT /Cour 10 Tf 2 0 0 2 72 700 Tm (Big) Tj 1 0 0 1 200 700 Tm (small) Tj ET\n"
                    "BT /Cour 10 Tf 72 600 Td (Next) Tj ET\n");
    ASSERT_EQ(page.elements.size(), 2u);
    const pdfhost::Element& first = page.elements[0];
    ASSERT_EQ(first.runs.size(), 2u);
    EXPECT_EQ(recordBox(page.box, first.box), (PointBox{72, 77, 230, 97}));
    const pdfhost::Matrix& matrix = first.runs[0].matrix;
    EXPECT_EQ((std::vector<double>{matrix.a, matrix.b, matrix.c, matrix.d, matrix.h, matrix.v}),
              (std::vector<double>{2, 0, 0, 2, 72, 700}));
    EXPECT_EQ(first.runs[1].matrix.a, 1);
    EXPECT_EQ(first.runs[1].matrix.h, 200);
    // A position set with Td belongs to the matrix in force at the glyph.
    const pdfhost::Matrix& moved = page.elements[1].runs[0].matrix;
    EXPECT_EQ((std::vector<double>{moved.h, moved.v}), (std::vector<double>{72, 600}));
    // The quadrilateral runs from a quarter of the size below the baseline
    // to three quarters above it.
    const pdfhost::Quad& quad = first.runs[0].quad;
    // The size of 10 scaled by 2 is 20, so the quad spans 700 - 5 = 695 to 700 + 15 = 715, and
    // three glyphs of 12 points end at 108.
    EXPECT_DOUBLE_EQ(quad.bl.v, 695);
    EXPECT_DOUBLE_EQ(quad.tl.v, 715);
    EXPECT_DOUBLE_EQ(quad.tr.h, 108);
    EXPECT_EQ(page.elements[1].runs.size(), 1u);
}

TEST_F(ContentTest, FormsAndMarkedContentAreTransparentAndAnnotationsAreLeftOut) {
    Document pdf;
    gridwise::testpdf::Page& page = pdf.addPage();
    const std::string form =
        page.addForm("/Span BMC BT /Cour 10 Tf 0 10 Td (Inside) Tj ET EMC 0 0 m 50 0 l S\n", {0, 0, 200, 50});
    page.content = "/P <</MCID 0>> BDC BT /Cour 10 Tf 72 700 Td (Marked) Tj ET EMC\n"
                   "q 1 0 0 1 100 200 cm /" + form + " Do Q\n72 100 m 172 100 l S\n";
    page.addAnnotation({300, 300, 400, 350}, "BT /Cour 10 Tf 305 320 Td (Note) Tj ET 300 300 m 400 300 l S\n");

    // Marked-content operators add no element of their own. The form placed at (100, 200) puts its
    // bounding box on x 100..300 and y 200..250, listed as a paint-0 path. Its text on baseline
    // 210 gives 575..585 from the top. Nothing from the annotation's appearance is listed.
    const std::vector<Seen> expected = {
        {kTextElement, 0, "Marked", {72, 85, 108, 95}},
        {kPathElement, 0, "", {100, 542, 300, 592}},  // the form's bounding box clips its content
        {kTextElement, 0, "Inside", {100, 575, 136, 585}},
        {kPathElement, 1, "", {100, 592, 151, 593}},
        {kPathElement, 1, "", {72, 692, 173, 693}},
    };
    EXPECT_EQ(seen(open(pdf)->readPage(0)), expected);
}

// Text that reads left to right once the page is displayed: it runs up the
// unrotated page from (500, 100).
const char* const kUpwardText = "BT /Cour 10 Tf 0 1 -1 0 500 100 Tm (Rotated) Tj ET 500 100 m 500 300 l S\n";

TEST_F(ContentTest, RotatedAndSidewaysPagesReadLeftToRight) {
    // pageBox gives the displayed page, so a landscape result reads left 0, top 612, right 792,
    // bottom 0.
    struct RotationCase {
        const char* name;
        int rotate;
        std::string content;
        PointBox pageBox;  // x1, y1 = top, x2, y2 = bottom, in page space
        std::vector<Seen> expected;
    };
    const std::vector<Seen> landscape = {{kTextElement, 0, "Rotated", {100, 493, 142, 503}},
                                         {kPathElement, 1, "", {100, 500, 301, 501}}};
    // Upward text reads as landscape both with /Rotate 90 and with no rotation, and 'Rotated', 7
    // glyphs of 6 points, spans 100..142. One upward label among level text leaves the page
    // upright. Level text on a /Rotate 90 page is turned back upright.
    const std::vector<RotationCase> cases = {
        {"a page with /Rotate 90", 90, kUpwardText, {0, 612, 792, 0}, landscape},
        {"a table printed sideways, running up", 0, kUpwardText, {0, 612, 792, 0}, landscape},
        {"a table printed sideways, running down", 0,
         "BT /Cour 10 Tf 0 -1 1 0 100 500 Tm (Down) Tj ET BT /Cour 10 Tf 0 -1 1 0 120 500 Tm (More) Tj ET\n",
         {0, 612, 792, 0},
         {{kTextElement, 0, "Down", {292, 505, 316, 515}}, {kTextElement, 0, "More", {292, 485, 316, 495}}}},
        {"mostly level text with one upward label stays upright", 0,
         "BT /Cour 10 Tf 72 700 Td (Level text) Tj ET BT /Cour 10 Tf 0 1 -1 0 300 100 Tm (Up) Tj ET\n",
         {0, 792, 612, 0},
         {{kTextElement, 0, "Level text", {72, 85, 132, 95}}, {kTextElement, 0, "Up", {293, 692, 303, 680}}}},
        {"level text on a page with /Rotate 90 is turned back upright", 90,
         "BT /Cour 10 Tf 72 700 Td (Level) Tj ET\n", {0, 792, 612, 0},
         {{kTextElement, 0, "Level", {72, 85, 102, 95}}}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document pdf;
        gridwise::testpdf::Page& page = pdf.addPage();
        page.rotate = c.rotate;
        page.content = c.content;
        const auto document = open(pdf);
        const pdfhost::PageContent content = document->readPage(0);
        const pdfhost::Rect box = document->pageBox(0);
        EXPECT_EQ((PointBox{roundPoint(box.left), roundPoint(box.top), roundPoint(box.right), roundPoint(box.bottom)}),
                  c.pageBox);
        EXPECT_EQ(seen(content), c.expected);
        // Every run except the label 'Up' must read left to right once turned: its top-left corner
        // lies left of its top-right corner.
        for (const pdfhost::Element& element : content.elements)
            for (const pdfhost::TextRun& run : element.runs)
                if (run.text != "Up") {
                    EXPECT_LT(run.quad.tl.h, run.quad.tr.h) << run.text;
                }
    }
}

TEST_F(ContentTest, ATablePrintedSidewaysReadsAsOnAnUprightLandscapePage) {
    gridwise::testpdf::RuledTable table;
    table.left = 100;
    table.top = 500;
    table.columnWidths = {120, 80, 80};
    table.cells = {{"Region", "2023", "2024"}, {"North", "1,204", "1,377"}, {"South", "986", "1,020"}};
    gridwise::testpdf::Page drawing;
    drawing.ruledTable(table);

    // The expected result is the same table drawn on an upright 792 x 612 page, where its nine
    // cells give nine runs.
    Document upright;
    upright.addPage(792, 612).content = drawing.content;
    const auto uprightDocument = open(upright, "upright.pdf");
    const pdfhost::PageContent expected = uprightDocument->readPage(0);
    ASSERT_EQ(runTexts(expected).size(), 9u);

    // The first cm maps (x, y) to (612 - y, x), a quarter turn counter-clockwise. The second maps
    // it to (y, 792 - x), a quarter turn clockwise. Both land the table on a 612 x 792 page.
    const std::vector<std::pair<const char*, std::string>> turns = {
        {"running up the page", "q 0 1 -1 0 612 0 cm\n"},
        {"running down the page", "q 0 -1 1 0 0 792 cm\n"},
    };
    for (const auto& [name, turn] : turns) {
        SCOPED_TRACE(name);
        Document sideways;
        sideways.addPage(612, 792).content = turn + drawing.content + "Q\n";
        const pdfhost::PageContent content = open(sideways, "sideways.pdf")->readPage(0);
        EXPECT_EQ(recordBox(content.box, content.box), recordBox(expected.box, expected.box));
        EXPECT_EQ(seen(content), seen(expected));
    }
}

TEST_F(ContentTest, TheCropBoxIsThePageBoxAndCoordinatesStayUnshifted) {
    struct CropCase {
        const char* name;
        int rotate;
        std::string content;
        PointBox pageBox;  // left, top, right, bottom
        Seen run;
    };
    // The page box is the crop box, and y is measured from its top while x keeps page-space
    // values. Worked: 'Inside' on baseline 600 spans 597.5..607.5, so 700 - 607.5 = 92.5 rounds to
    // 93, and x stays 72, not 22. Under /Rotate 90 the box becomes 600 wide and 500 high.
    const std::vector<CropCase> cases = {
        {"unrotated", 0, "BT /Cour 10 Tf 72 600 Td (Inside) Tj ET\n", {50, 700, 550, 100},
         {kTextElement, 0, "Inside", {72, 93, 108, 103}}},
        // Displayed, the crop box's lower-left corner stays where it is.
        {"rotated by 90", 90, "BT /Cour 10 Tf 0 1 -1 0 500 150 Tm (Inside) Tj ET\n", {50, 600, 650, 100},
         {kTextElement, 0, "Inside", {100, 443, 136, 453}}},
    };
    for (const CropCase& c : cases) {
        SCOPED_TRACE(c.name);
        Document pdf;
        gridwise::testpdf::Page& page = pdf.addPage();
        page.cropBox = {50, 100, 550, 700};
        page.rotate = c.rotate;
        page.content = c.content;
        const auto document = open(pdf);
        const pdfhost::Rect box = document->pageBox(0);
        EXPECT_EQ((PointBox{roundPoint(box.left), roundPoint(box.top), roundPoint(box.right), roundPoint(box.bottom)}),
                  c.pageBox);
        const pdfhost::PageContent content = document->readPage(0);
        EXPECT_EQ(content.box.top, box.top);
        EXPECT_EQ(seen(content), std::vector<Seen>{c.run});
    }
}

TEST_F(ContentTest, EveryCellOfARuledTableIsOneRunAndEveryRuleAPath) {
    const auto document = open(gridwise::testpdf::tableReport(2, 20));
    ASSERT_EQ(document->pageCount(), 2);
    const pdfhost::PageContent page = document->readPage(1);
    // Rules are counted as stroked paths (paint 1). Run texts are gathered across elements in the
    // order they are read.
    int rules = 0;
    std::vector<std::string> texts;
    for (const pdfhost::Element& element : page.elements) {
        if (element.kind == kPathElement && element.paint == 1) ++rules;
        for (const pdfhost::TextRun& run : element.runs) texts.push_back(run.text);
    }
    EXPECT_EQ(rules, 21 + 6);
    ASSERT_EQ(texts.size(), 3u + 20 * 5 + 1);
    EXPECT_EQ(texts[0], "Inventory report, page 2");
    EXPECT_EQ((std::vector<std::string>(texts.begin() + 3, texts.begin() + 8)),
              (std::vector<std::string>{"No.", "Item", "Count", "Price", "Total"}));
    EXPECT_EQ(texts[9], "Hinges");
}

TEST_F(ContentTest, PagesAreReadByIndexAndABadIndexIsAnError) {
    Document pdf;
    for (int i = 0; i < 3; ++i) pdf.addPage().text(gridwise::testpdf::Font::kCourier, 10, 72, 700, "Page " + std::to_string(i));
    const auto document = open(pdf);
    ASSERT_EQ(document->pageCount(), 3);
    for (int i : {2, 0, 1}) EXPECT_EQ(runTexts(document->readPage(i)), std::vector<std::string>{"Page " + std::to_string(i)});
    // -1 and 3, which equals pageCount, both lie outside 0..2, and each must throw ContentError
    // from readPage and from pageBox alike.
    for (int bad : {-1, 3}) {
        EXPECT_THROW(document->readPage(bad), pdfhost::ContentError) << bad;
        EXPECT_THROW(document->pageBox(bad), pdfhost::ContentError) << bad;
    }
}

}  // namespace
}  // namespace content_test
