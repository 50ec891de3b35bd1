#pragma once

#include <vector>

#include "grey_image.h"

// Ruling lines in a level scan.
namespace pdfhost::ocr {

// A straight rule in pixels: along x from `from` to `to` at height `at` for
// a horizontal one, along y at x = `at` for a vertical one.
struct RuleSegment {
    bool horizontal = true;
    double from = 0, to = 0, at = 0;
    double thickness = 0;
};

struct FoundRules {
    std::vector<RuleSegment> segments;
    PixelMask pixels;  // the pixels of the rules found, for painting out
};

// Rules of at least a fifth of an inch that are thin (a twentieth of an inch
// at most), from ink found by threshold and black-hat; gaps of a pixel or
// two, as noise and compression leave them, are bridged.
FoundRules findRules(const GreyImage& image, int threshold, double dpi);

}  // namespace pdfhost::ocr
