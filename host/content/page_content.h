#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The host's reading of PDF pages: each page as a flat sequence of drawing
// elements in content order, in the coordinates of the page as displayed
// (points, y growing upward; the page's /Rotate and a sideways turn already
// applied). Values are plain doubles; the SDK layer turns them into ASFixed.
//
// Page space: for an upright, unrotated page it is the PDF's own user space
// (x is not shifted by the crop box's left edge). A page that is displayed
// turned (by /Rotate, or because most of its text runs up or down the page)
// is turned about the crop box's lower-left corner, which keeps its place:
// the page box of a 612 x 792 page with /Rotate 90 is left 0, bottom 0,
// right 792, top 612.
//
// Elements: marked content and form XObjects are transparent (their content
// is in the page's sequence; a form's bounding box arrives as a clip-only
// path before its content); annotations are left out.
// - kPathElement: one subpath that is stroked, filled with a stroke, thin
//   (3 points or less wide or high) and filled, or only used as a clip. Its
//   box is the subpath's bounds, grown by half a point on every side when
//   painted; `paint` ORs kStroke, kFill, kEvenOddFill; 0 for a clip.
// - kAreaElement: one subpath that is only filled and is more than 3 points
//   wide and high (a cell background, a banner); box grown as for a path.
// - kTextElement: one BT ... ET object with its runs; its box bounds the
//   runs' quadrilaterals.
// - kImageElement, kShadingElement: an image (the square its matrix maps),
//   a shading or a pattern fill (the area it is clipped to).
namespace pdfhost {

struct Point {
    double h = 0;
    double v = 0;
};

// left < right, bottom < top (y grows upward).
struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, h = 0, v = 0;
};

struct Quad {
    Point tl, tr, bl, br;
};

enum ElementKind : int {
    kTextElement = 1,
    kPathElement = 2,
    kImageElement = 3,
    kShadingElement = 4,
    kAreaElement = 5,  // a filled area larger than 3 x 3 points
};

// Paint values of a path element, OR-ed; 0 for a clip-only or unpainted path.
enum PaintFlags : int {
    kStroke = 1,
    kFill = 2,
    kEvenOddFill = 4,
};

// Glyphs join a run while they lie on its line (baseline within a quarter of
// the text size) and start at most a fifth of the text size after the run's
// end; a glyph ends at its own width, without character or word spacing. The
// text size is the font size scaled by the text and graphics matrices. A
// glyph whose origin lies outside the bounds of the clip region in force is
// not painted and is left out (invisible text inside the clip is kept).
struct TextRun {
    std::string text;  // UTF-8, control characters turned into blanks
    // Along the baseline from the first glyph's origin to the furthest glyph
    // end; across it from a quarter of the text size below the baseline (bl,
    // br) to three quarters above (tl, tr). Corners are named for text read
    // upright, so a run going up or down keeps its own corners.
    Quad quad;
    Matrix matrix;     // the text matrix (Tm) at the run's first glyph
};

struct Element {
    int kind = kPathElement;
    Rect box;
    int paint = 0;              // path elements
    std::vector<TextRun> runs;  // text elements
};

// Where a page's text came from.
enum class PageText {
    kTextLayer,  // the page's own text (visible or not)
    kNone,       // no text and not a scan: a blank page, a drawing
    kScanned,    // no text, images cover the page: a scan left unread
    kRead,       // a scan whose text was read from its pixels
};

struct PageContent {
    Rect box;  // the crop box, in the same coordinates as the elements
    std::vector<Element> elements;
    PageText text = PageText::kTextLayer;
};

// How pages without a text layer are read.
struct ScanReading {
    enum class Mode {
        kAuto,   // read the pages that are scans
        kOff,    // read none; such pages are marked kScanned
        kForce,  // also read the large images of pages that have text
    };
    Mode mode = Mode::kAuto;
    std::string languages = "eng";  // Tesseract's codes joined by '+'
};

// Raised when a document cannot be opened or a page cannot be read; the
// message names the file and the reason.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Document {
public:
    virtual ~Document() = default;
    // `password` opens a document that has a user password (an owner
    // password works too); an encrypted document without the right one is
    // refused as needing a password, or as given a wrong one.
    static std::unique_ptr<Document> Open(const std::string& path, const std::string& password = {},
                                          const ScanReading& scans = {});
    // A document from bytes already in memory; `path` names it in messages.
    static std::unique_ptr<Document> FromBytes(const std::string& path, std::string bytes,
                                               const std::string& password = {},
                                          const ScanReading& scans = {});

    virtual const std::string& path() const = 0;
    virtual int pageCount() const = 0;
    virtual Rect pageBox(int pageIndex) const = 0;
    virtual PageContent readPage(int pageIndex) const = 0;
    // From the next page asked for on, reads the pages that follow on a
    // second thread, a few ahead of the caller, while it works on one. What
    // each page gives or raises is the same. A document that only shows a
    // page never asks for it.
    virtual void readAhead() {}
};

}  // namespace pdfhost
