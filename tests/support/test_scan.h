#pragma once

#include <cstdint>
#include <string>

#include "test_pdf.h"

// Scans made from the test writer's pages: a page is rendered in grey (by
// Poppler's pdftoppm), then turned, blurred, noised and JPEG-compressed as a
// scanner and its software would, and wrapped back into a PDF as one image
// a page.
namespace gridwise::testpdf {

struct ScanPicture {
    int width = 0;
    int height = 0;
    std::string grey;  // rows top down, one byte a pixel
};

// How a scan spoils the page.
struct ScanFlaws {
    double turnDegrees = 0;  // clockwise on the picture: lines fall to the right
    int blurRadius = 0;      // a box blur of this reach, in pixels
    double noise = 0;        // standard deviation of added grey noise
    int jpegQuality = 0;     // 1..100; 0 for no compression
    uint32_t seed = 1;
};

// Page `pageIndex` of `pdf` as pdftoppm renders it in grey at `dpi`;
// throws std::runtime_error when it cannot.
ScanPicture renderPage(const std::string& pdfPath, int pageIndex, int dpi);

ScanPicture spoiled(const ScanPicture& clean, const ScanFlaws& flaws);

// Adds a page of `width` x `height` points that is the picture alone.
void addScanPage(Document& document, const ScanPicture& picture, double width = 612, double height = 792);

// The document's pages as scans: each rendered at `dpi`, spoiled, wrapped.
Document scanned(const Document& document, int dpi, const ScanFlaws& flaws, const std::string& workFolder);

}  // namespace gridwise::testpdf
