#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "page_content.h"

class PDFDoc;

namespace pdfhost {
namespace ocr {
class WordReader;
}

// The OCR source of a page reader: renders a page that is a scan (or, when
// forced, the large images of a page with text) in grey and reads its
// words and rules into ordinary text and path elements. One per reader
// thread; its Tesseract engine is made at the first scan and kept.
class ScanSource {
public:
    explicit ScanSource(ScanReading reading);
    ~ScanSource();
    ScanSource(const ScanSource&) = delete;
    ScanSource& operator=(const ScanSource&) = delete;

    // Adds what the scanned parts of `content` (page `pageIndex` of `doc`,
    // classified, its images at `imageDpi` at best) show, and marks a scan
    // so read kRead. A scan left unread stays kScanned.
    void read(PDFDoc& doc, int pageIndex, double imageDpi, PageContent& content, const std::atomic<bool>* stop);

private:
    ocr::WordReader* reader();

    ScanReading reading_;
    std::unique_ptr<ocr::WordReader> reader_;
    bool readerFailed_ = false;
};

// The resolution a page is rendered at for reading: at least 300 dpi, finer
// for a finer scan, but no finer than 600 dpi nor than keeps the picture of
// a page of `width` x `height` points within a bound.
double readingDpi(double imageDpi, double width, double height);

}  // namespace pdfhost
