#pragma once

#include <string>
#include <vector>

#include "page_content.h"

// Builds the text runs of one text object from its glyphs, in content order.
namespace pdfhost {

// One glyph as drawn, in a space with y growing upward.
struct Glyph {
    Point origin;
    Point end;        // origin plus the glyph's own width, without Tc/Tw
    Point direction;  // unit vector along the baseline
    double size = 0;  // the text size: font size scaled by the text and graphics matrices
    // The glyph's Unicode text, appended to its run as UTF-8 with control
    // characters as blanks; it need only outlive the call to add().
    const unsigned* unicode = nullptr;
    int unicodeLength = 0;
    Matrix textMatrix;
};

// Appends a code point to `out` as UTF-8; control characters become blanks
// and values that are not characters become U+FFFD.
void appendUtf8(std::string& out, unsigned codePoint);

class RunBuilder {
public:
    // A glyph continues the current run when it runs the same way, lies on
    // the same line (baseline within a quarter of the run's size) and starts
    // at most a word gap (a fifth of the size) after the run's end, without
    // stepping back before the previous glyph's origin by more than that.
    void add(const Glyph& glyph);
    // The finished runs; the builder starts over.
    std::vector<TextRun> take();
    bool empty() const { return runs_.empty() && !open_; }

private:
    struct OpenRun {
        Point start, end, lastOrigin, direction;
        double size = 0;
        std::string text;
        Matrix matrix;
    };
    bool continues(const Glyph& glyph) const;
    void close();

    OpenRun current_;
    bool open_ = false;
    std::vector<TextRun> runs_;
};

// The quadrilateral of a run: from a quarter of `size` below the baseline to
// three quarters above it, from `start` to `end` along the baseline.
Quad runQuad(Point start, Point end, Point direction, double size);

}  // namespace pdfhost
