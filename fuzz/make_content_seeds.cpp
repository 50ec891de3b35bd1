// Writes the seed PDFs of fuzz_content, made with the test PDF writer, into
// the folder given: pages with tables, turned and cropped pages, forms,
// images, shadings and annotations, and the hostile files a batch meets.
#include <cstdio>
#include <string>

#include "test_pdf.h"

namespace {

using namespace gridwise::testpdf;

// One page with a heading text and a ruled table of two columns and two rows. Several of the seeds
// below start from this document.
Document TableDocument()
{
    Document document;
    RuledTable table;
    table.columnWidths = {60, 50};
    table.cells = {{"Name", "Qty"}, {"Bolt", "12"}};
    Page& page = document.addPage();
    page.text(Font::kHelvetica, 12, 72, 750, "Stock");
    page.ruledTable(table);
    return document;
}

// A page turned by 90 degrees and cropped inside its media box. It holds texts in three fonts and
// one run placed by its own text matrix, written straight into the content stream.
Document TurnedPage()
{
    Document document;
    Page& page = document.addPage(300, 200);
    page.rotate = 90;
    page.cropBox = {10, 10, 290, 190};
    page.text(Font::kCjk, 12, 20, 100, "\u4e2d\u6587");
    page.text(Font::kTimes, 10, 20, 50, "caf\u00e9");
    page.content += "BT /Helv 10 Tf 0 1 -1 0 150 20 Tm (Up) Tj ET\n";
    return document;
}

// Draws a form through a translation and a 2 by 2 image scaled to 20 units. It also paints a
// shading inside a clipping rectangle, adds an annotation with its own appearance stream, and sets
// a text run under a clip.
Document FormsAndPictures()
{
    Document document;
    Page& page = document.addPage(200, 200);
    const std::string form = page.addForm("0 0 m 10 0 l S 2 2 8 8 re f\n", {0, 0, 10, 10});
    page.content += "q 1 0 0 1 50 50 cm /" + form + " Do Q\n";
    const std::string image = page.addImage(2, 2, std::string("\x00\xff\x80\x40", 4));
    page.content += "q 20 0 0 20 100 100 cm /" + image + " Do Q\n";
    const std::string shading = page.addShading(0, 0, 50, 50);
    page.content += "q 0 0 50 50 re W n /" + shading + " sh Q\n";
    page.addAnnotation({10, 10, 60, 30}, "0 0 m 50 20 l S\n");
    page.content += "q 10 10 100 100 re W n BT /Cour 9 Tf 5 5 Td (clipped) Tj ET Q\n";
    return document;
}

// Two pages, the second with no content.
Document TwoPages()
{
    Document document;
    document.addPage(100, 100).text(Font::kSymbol, 10, 10, 50, "abc");
    document.addPage(50, 50);
    return document;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder, is accepted; anything else prints the usage and
    // exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_content_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    TableDocument().save(folder + "table.pdf");
    TurnedPage().save(folder + "rotated.pdf");
    FormsAndPictures().save(folder + "forms.pdf");
    TwoPages().save(folder + "twopages.pdf");
    // The remaining seeds are the files their names describe: password-protected, owner-locked,
    // with a broken cross-reference, truncated, without pages, with empty content, with a very
    // large media box, and with a text in Font::kCjkNoUnicode.
    TwoPages().save(folder + "user-password.pdf", {.userPassword = "secret"});
    TableDocument().saveOwnerLocked(folder + "owner-password-only.pdf", "owner");
    TableDocument().saveWithBrokenCrossReference(folder + "broken-xref.pdf");
    writeTruncatedPdf(folder + "truncated.pdf", TableDocument());
    Document().save(folder + "zero-pages.pdf");
    Document emptyPage;
    emptyPage.addPage();
    emptyPage.save(folder + "empty-content.pdf");
    Document huge = TableDocument();
    huge.pages().front().mediaBox = {0, 0, 1036800, 1036800};
    huge.save(folder + "huge-page.pdf");
    Document unmapped;
    unmapped.addPage(200, 100).text(Font::kCjkNoUnicode, 12, 10, 50, "\u4e2d\u6587");
    unmapped.save(folder + "no-unicode-map.pdf");
    return 0;
}
