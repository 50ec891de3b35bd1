/*
 * Copies the part of an image inside a box, clipping the box to the image first.
 */
#include "grey_image.h"

#include <algorithm>
#include <cstring>

namespace pdfhost::ocr {

GreyImage cropped(const GreyImage& image, PixelBox box) {
    // right and bottom are clamped from left and top, so a box off the image comes out empty: left
    // 12 and right 20 on width 8 give width 0.
    box.left = std::clamp(box.left, 0, image.width);
    box.right = std::clamp(box.right, box.left, image.width);
    box.top = std::clamp(box.top, 0, image.height);
    box.bottom = std::clamp(box.bottom, box.top, image.height);
    GreyImage part(box.width(), box.height());
    for (int y = 0; y < part.height; ++y)
        std::memcpy(&part.at(0, y), &image.pixels[static_cast<size_t>(box.top + y) * image.width + box.left], static_cast<size_t>(part.width));
    return part;
}

}  // namespace pdfhost::ocr
