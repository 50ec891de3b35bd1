#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// A small PDF writer for test fixtures. Content streams are written exactly
// as given, so a test decides every operator the reader sees; a few helpers
// write the common pieces (a line of text, a rule, a ruled table).
//
//   using namespace gridwise::testpdf;
//   Document doc;
//   Page& page = doc.addPage();                      // 612 x 792 points
//   page.content += "BT /Cour 12 Tf 72 700 Td (Hello) Tj ET\n";
//   page.text(Font::kHelvetica, 10, 72, 680, "caf\u00e9");
//   page.text(Font::kCjk, 12, 72, 660, "\u4e2d\u6587");  // Identity-H
//   RuledTable table;                                 // left 72, top 720
//   table.columnWidths = {100, 80};
//   table.cells = {{"Name", "Qty"}, {"Bolt", "12"}};
//   page.ruledTable(table);
//   std::string form = page.addForm("0 0 m 10 0 l S\n", {0, 0, 10, 10});
//   page.content += "q 1 0 0 1 100 100 cm /" + form + " Do Q\n";
//   doc.save("/tmp/a.pdf");
//   doc.save("/tmp/locked.pdf", {.userPassword = "secret"});
//   writeDamagedPdf("/tmp/broken.pdf");
//
// Every page and form can use these font resources (a content stream's
// resources list the ones it names): /Helv, /HelvB, /HelvI,
// /Times, /TimesB, /Cour (standard 14, WinAnsiEncoding), /Sym (Symbol) and
// /Cjk (a Type0 font, Identity-H, every glyph 1000 units wide, whose glyph
// codes are the characters' Unicode values, mapped back by its ToUnicode)
// and /CjkRaw (the same font without ToUnicode).
namespace gridwise::testpdf {

// kCjkNoUnicode is the Cjk font without its ToUnicode map: a reader cannot
// tell which characters its codes stand for.
enum class Font { kHelvetica, kHelveticaBold, kHelveticaOblique, kTimes, kTimesBold, kCourier, kSymbol, kCjk, kCjkNoUnicode };

// The resource name of a font, without the slash ("Helv", "Cour", "Cjk", "CjkRaw").
std::string_view resourceName(Font font);

// A PDF string operand for `text` in the given font: a literal string
// "(...)" in WinAnsi bytes for the simple fonts, a hex string of two-byte
// codes "<4E2D...>" for the Cjk font. `text` is UTF-8.
std::string stringOperand(Font font, std::string_view text);

struct Box {
    double left = 0, bottom = 0, right = 0, top = 0;
};

struct RuledTable {
    double left = 72;
    double top = 720;
    std::vector<double> columnWidths;
    double rowHeight = 18;
    std::vector<std::vector<std::string>> cells;  // rows of cell texts, UTF-8
    Font font = Font::kHelvetica;
    double fontSize = 9;
    double lineWidth = 0.5;
    // The outer vertical rules; a table without them has open sides.
    bool leftSide = true;
    bool rightSide = true;
};

class Page {
public:
    Box mediaBox{0, 0, 612, 792};
    Box cropBox{};  // written only when not empty
    int rotate = 0;
    std::string content;  // the page's content stream, exactly as written

    // Appends "BT /<font> <size> Tf <x> <y> Td <string> Tj ET".
    void text(Font font, double size, double x, double y, std::string_view utf8);
    // Appends a stroked line of the given width.
    void line(double x1, double y1, double x2, double y2, double width = 0.5);
    // Appends a rectangle filled with a grey level (0 black, 1 white).
    void fillRect(const Box& box, double grey);
    // Appends a ruled table: one stroked line per rule, the cell texts at the
    // left of each cell, vertically centred.
    void ruledTable(const RuledTable& table);

    // Registers a form XObject drawn by `formContent` and returns its
    // resource name; draw it with "/<name> Do".
    std::string addForm(std::string formContent, const Box& bbox);
    // Registers a grey image XObject (8 bits per pixel, rows top to bottom)
    // and returns its resource name; draw it with "q w 0 0 h x y cm /<name> Do Q".
    // A non-empty `softMask` (same size) is attached as its /SMask.
    std::string addImage(int width, int height, std::string grey, std::string softMask = {});
    // Registers an axial shading from black at (x0, y0) to white at (x1, y1)
    // and returns its resource name; paint it with "/<name> sh".
    std::string addShading(double x0, double y0, double x1, double y1);
    // Adds an annotation whose normal appearance draws `appearanceContent`.
    void addAnnotation(const Box& rect, std::string appearanceContent);

private:
    friend class Document;
    struct Form {
        std::string name;
        std::string content;
        Box bbox;
    };
    struct Image {
        std::string name;
        int width, height;
        std::string grey, softMask;
    };
    struct Annotation {
        Box rect;
        std::string appearance;
    };
    std::vector<Form> forms_;
    std::vector<Image> images_;
    std::vector<std::string> shadings_;  // shading dictionaries, named Sh1, Sh2, ...
    std::vector<Annotation> annotations_;
};

struct SaveOptions {
    // Non-empty: the file is encrypted (RC4, 40 bits) and opens only with it.
    std::string userPassword;
};

class Document {
public:
    Page& addPage(double width = 612, double height = 792);
    // Pages live in a deque, so a Page& from addPage stays valid.
    std::deque<Page>& pages() { return pages_; }
    const std::deque<Page>& pages() const { return pages_; }

    std::string bytes(const SaveOptions& options = {}) const;
    // Writes the file; throws std::runtime_error when it cannot.
    void save(const std::string& path, const SaveOptions& options = {}) const;
    // Writes the file encrypted with an owner password only: it opens
    // without a password; the owner password only grants the owner's rights.
    void saveOwnerLocked(const std::string& path, std::string_view ownerPassword) const;
    // Writes the file with every offset of its cross-reference table (and
    // the one after startxref) a few bytes off, so a reader must rebuild it.
    void saveWithBrokenCrossReference(const std::string& path) const;

private:
    std::string fileBytes(std::string_view userPassword, std::string_view ownerPassword, int offsetShift) const;

    std::deque<Page> pages_;
};

// A file that starts like a PDF but whose body and cross-reference data are
// destroyed beyond repair.
void writeDamagedPdf(const std::string& path);
// The first half of the document's file, as a transfer cut short leaves it.
void writeTruncatedPdf(const std::string& path, const Document& document);
// Writes `text` as a plain file (for a text file that carries a .pdf name).
void writeTextFile(const std::string& path, std::string_view text);

// A report of `pageCount` pages, each with a heading, a paragraph of free
// text and one ruled table of `rows` rows by 5 columns.
Document tableReport(int pageCount, int rows = 20);

}  // namespace gridwise::testpdf
