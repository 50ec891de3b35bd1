#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The host's reading of PDF pages: each page as a flat sequence of drawing
// elements in content order, in the coordinates of the page as displayed
// (points, y growing upward; the page's /Rotate and a sideways turn already
// applied). Values are plain doubles; the SDK layer turns them into ASFixed.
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

struct TextRun {
    std::string text;  // UTF-8, control characters turned into blanks
    Quad quad;
    Matrix matrix;     // the text matrix at the run's first glyph
};

struct Element {
    int kind = kPathElement;
    Rect box;
    int paint = 0;              // path elements
    std::vector<TextRun> runs;  // text elements
};

struct PageContent {
    Rect box;  // the crop box, in the same coordinates as the elements
    std::vector<Element> elements;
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
    static std::unique_ptr<Document> Open(const std::string& path);

    virtual const std::string& path() const = 0;
    virtual int pageCount() const = 0;
    virtual Rect pageBox(int pageIndex) const = 0;
    virtual PageContent readPage(int pageIndex) const = 0;
};

}  // namespace pdfhost
