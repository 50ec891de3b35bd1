// Feeds any bytes as a scanned page: the first five bytes give the
// picture's width and height (1 to 512 pixels each) and its resolution
// (72 to 600 dpi), the rest its grey pixels (repeated to fill it, white
// when there are none). The picture is cleaned (turned level, rules found
// and painted out) and read into elements as a scanned page is.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "scan_reading.h"

namespace {

pdfhost::ocr::WordReader& reader() {
    static const std::unique_ptr<pdfhost::ocr::WordReader> tesseract = std::make_unique<pdfhost::ocr::WordReader>("eng");
    return *tesseract;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int width = 1 + ((data[0] | data[1] << 8) % 512);
    const int height = 1 + ((data[2] | data[3] << 8) % 512);
    const double dpi = 72 + (data[4] % 133) * 4;
    pdfhost::ocr::GreyImage picture(width, height);
    const size_t pixels = size - 5;
    if (pixels > 0)
        for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = data[5 + i % pixels];
    pdfhost::ocr::readScan(picture, {0, height * 72 / dpi, dpi}, reader(), {{0, 10, 10, 0}});
    return 0;
}
