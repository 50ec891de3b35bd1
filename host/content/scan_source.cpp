/*
 * Reads scanned pages into text: read picks the regions (the whole crop box of a kScanned page, or
 * under kForce the large images that hold no run's centre), renders the page once in grey at
 * readingDpi, crops each region out in pixels and hands it to ocr::readScan with the page's text
 * boxes to keep clear of, appending what comes back. The WordReader is made only when a region
 * needs reading, and a failure to make it is remembered, so it is tried once.
 */
#include "scan_source.h"

#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <splash/SplashBitmap.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scan_reading.h"
#include "word_reading.h"

namespace pdfhost {
namespace {

constexpr double kLeastDpi = 300;
constexpr double kMostDpi = 600;
// Pixel bound for the rendered page, which readingDpi keeps under by lowering the dpi.
constexpr double kMostPixels = 64e6;
// An image smaller than this (square points, two square inches) is a logo
// or a photo, not a scanned region worth reading.
constexpr double kLargeImage = 2 * 72 * 72;

// Poppler's abort check; the stop flag arrives as its untyped callback data.
bool stopRequested(void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load(); }

// Renders one byte per pixel on white paper and copies it row by row, since bitmap rows are
// getRowSize bytes apart; an empty image when nothing was drawn.
ocr::GreyImage render(PDFDoc& doc, int pageIndex, double dpi, const std::atomic<bool>* stop) {
    SplashColor paper;
    paper[0] = 255;
    SplashOutputDev splash(splashModeMono8, 1, false, paper);
    splash.startDoc(&doc);
    // Poppler numbers pages from 1; the crop box is drawn whole with no extra turn.
    doc.displayPageSlice(&splash, pageIndex + 1, dpi, dpi, 0, false, true, false, -1, -1, -1, -1,
                         stop ? stopRequested : nullptr, const_cast<std::atomic<bool>*>(stop));
    SplashBitmap* bitmap = splash.getBitmap();
    ocr::GreyImage image;
    if (!bitmap || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0) return image;
    image = ocr::GreyImage(bitmap->getWidth(), bitmap->getHeight());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.at(0, y), bitmap->getDataPtr() + static_cast<ptrdiff_t>(y) * bitmap->getRowSize(),
                    static_cast<size_t>(image.width));
    return image;
}

double area(const Rect& r) { return (r.right - r.left) * (r.top - r.bottom); }

bool inside(const Quad& quad, const Rect& box) {
    // The centre of a run, halfway between its opposite corners tl and br.
    const double h = (quad.tl.h + quad.br.h) / 2, v = (quad.tl.v + quad.br.v) / 2;
    return h >= box.left && h <= box.right && v >= box.bottom && v <= box.top;
}

// The large images of a page with text that hold none of its text.
std::vector<Rect> textlessImages(const PageContent& content) {
    std::vector<Rect> images;
    for (const Element& image : content.elements) {
        if (image.kind != kImageElement || area(image.box) < kLargeImage) continue;
        const bool holdsText = std::any_of(content.elements.begin(), content.elements.end(), [&](const Element& e) {
            return std::any_of(e.runs.begin(), e.runs.end(), [&](const TextRun& run) { return inside(run.quad, image.box); });
        });
        if (!holdsText) images.push_back(image.box);
    }
    return images;
}

std::vector<Rect> textBoxes(const PageContent& content) {
    std::vector<Rect> boxes;
    for (const Element& element : content.elements)
        if (element.kind == kTextElement) boxes.push_back(element.box);
    return boxes;
}

}  // namespace

double readingDpi(double imageDpi, double width, double height) {
    double dpi = std::clamp(imageDpi, kLeastDpi, kMostDpi);
    const double pixels = width * height / (72.0 * 72.0) * dpi * dpi;
    if (pixels > kMostPixels) dpi *= std::sqrt(kMostPixels / pixels);
    return dpi;
}

ScanSource::ScanSource(ScanReading reading) : reading_(std::move(reading)) {}

ScanSource::~ScanSource() = default;

// After one failed attempt readerFailed_ keeps it from being tried again.
ocr::WordReader* ScanSource::reader() {
    if (!reader_ && !readerFailed_) {
        try {
            reader_ = std::make_unique<ocr::WordReader>(reading_.languages);
        } catch (const ocr::OcrError&) {
            readerFailed_ = true;  // the pages stay marked as scans left unread
        }
    }
    return reader_.get();
}

void ScanSource::read(PDFDoc& doc, int pageIndex, double imageDpi, PageContent& content,
                      const std::atomic<bool>* stop) {
    if (reading_.mode == ScanReading::Mode::kOff) return;
    const bool scanned = content.text == PageText::kScanned;
    std::vector<Rect> regions;
    if (scanned)
        regions.push_back(content.box);
    else if (reading_.mode == ScanReading::Mode::kForce)
        regions = textlessImages(content);
    // Checked last so a page with nothing to read never makes the engine.
    if (regions.empty() || !reader()) return;
    const double width = content.box.right - content.box.left, height = content.box.top - content.box.bottom;
    const double dpi = readingDpi(imageDpi, width, height);
    const ocr::GreyImage page = render(doc, pageIndex, dpi, stop);
    // A page turned for its text is not drawn as the picture shows it.
    if (page.width <= 0 || std::abs(page.width * 72 / dpi - width) > 2) return;
    const std::vector<Rect> keepOut = textBoxes(content);
    size_t added = 0;
    for (const Rect& region : regions) {
        // Pixels from the crop box's left edge; at 300 dpi a point 72 to the right of it is column
        // 300.
        const auto x = [&](double h) { return static_cast<int>(std::lround((h - content.box.left) * dpi / 72)); };
        // Pixel rows grow downward from the crop box's top.
        const auto y = [&](double v) { return static_cast<int>(std::lround((content.box.top - v) * dpi / 72)); };
        const ocr::PixelBox box{std::max(0, x(region.left)), std::max(0, y(region.top)),
                                std::min(page.width, x(region.right)), std::min(page.height, y(region.bottom))};
        if (box.width() <= 0 || box.height() <= 0) continue;
        // The clamped box's top-left corner taken back to page points, so words land where the
        // crop sits.
        const ocr::Placement placement{content.box.left + box.left * 72 / dpi, content.box.top - box.top * 72 / dpi,
                                       dpi};
        std::vector<Element> elements = ocr::readScan(ocr::cropped(page, box), placement, *reader_, keepOut);
        for (Element& element : elements) {
            added += element.runs.size();
            content.elements.push_back(std::move(element));
        }
    }
    // Only a scan becomes kRead, and only when some run was read; a forced page keeps kTextLayer.
    if (scanned && added > 0) content.text = PageText::kRead;
}

}  // namespace pdfhost
