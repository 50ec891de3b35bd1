#pragma once

#include "grey_image.h"

// Turning a scan straight: scanners feed pages a little askew.
namespace pdfhost::ocr {

// The angle, in degrees, by which the page's lines fall to the right (y
// grows downward, so a positive angle runs down the page). Measured by least
// squares over the pixels of long horizontal rules when the page has some,
// otherwise by the angle that makes the rows of ink most uneven (a
// projection profile). Answers within about ±3 degrees; 0 for a page with
// no ink.
double skewAngle(const PixelMask& dark, int width, int height, double dpi);

// The image turned by -`degrees` about its centre, so that lines falling by
// `degrees` come out level; what comes in from outside is `fill`.
GreyImage turned(const GreyImage& image, double degrees, uint8_t fill);

}  // namespace pdfhost::ocr
