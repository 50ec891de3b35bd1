#pragma once

#include "grey_image.h"

namespace pdfhost::ocr {

// Paints the rule pixels, and the pixel around each that blur smears them
// into, with the paper's own tone: a reader takes rules for letters (|, _)
// and joins the cells they part, and pure white on grey paper would upset
// its own thresholding.
void paintOutRules(GreyImage& image, const PixelMask& rulePixels, uint8_t paper);

}  // namespace pdfhost::ocr
