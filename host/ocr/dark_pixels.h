#pragma once

#include "grey_image.h"

// Which pixels are ink: a global threshold for what is plainly dark, and a
// black-hat filter for thin light-grey lines the threshold misses.
namespace pdfhost::ocr {

// Otsu's threshold of the image's tones: pixels below it are dark.
int otsuThreshold(const GreyImage& image);

// The tone of the paper: the most common tone above the threshold.
uint8_t paperTone(const GreyImage& image, int threshold);

// Dark pixels for lines running `horizontal`ly (or vertically): below the
// threshold, or darker than the paper around them across the line's
// direction by a clear step, within `reach` pixels.
PixelMask darkForLines(const GreyImage& image, int threshold, bool horizontal, int reach);

}  // namespace pdfhost::ocr
