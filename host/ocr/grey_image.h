#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An 8-bit grey picture of a page, rows top down, 0 black and 255 white,
// and the boxes and masks the reading of scans works with, in its pixels.
namespace pdfhost::ocr {

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height, row by row

    GreyImage() = default;
    GreyImage(int w, int h, uint8_t tone = 255) : width(w), height(h), pixels(static_cast<size_t>(w) * h, tone) {}
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// One byte a pixel, 1 where the pixel is set; same size as its image.
using PixelMask = std::vector<uint8_t>;

// Pixel edges: left and top inside, right and bottom one past the end.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// The part of `image` inside `box` (clipped to the image).
GreyImage cropped(const GreyImage& image, PixelBox box);

}  // namespace pdfhost::ocr
