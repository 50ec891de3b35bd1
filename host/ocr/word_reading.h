#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "grey_image.h"

namespace tesseract {
class TessBaseAPI;
}

// Reading words from a picture with Tesseract.
namespace pdfhost::ocr {

struct OcrWord {
    std::string text;  // UTF-8
    PixelBox box;
    float confidence = 0;  // 0 to 100
    int line = 0;          // words of one line share it; lines are numbered in reading order
    int lineHeight = 0;    // the height of the word's line, descenders to ascenders, in pixels
};

// Raised when the reader cannot start: a language whose data is missing.
class OcrError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The codes of `languages` ("eng+deu") whose Tesseract data is not
// installed, each with the Debian package that brings it.
std::vector<std::string> missingLanguages(const std::string& languages);

// One Tesseract engine, made once and used for page after page; not to be
// shared between threads.
class WordReader {
public:
    // Raises OcrError when Tesseract cannot start with `languages`.
    explicit WordReader(const std::string& languages);
    ~WordReader();
    WordReader(const WordReader&) = delete;
    WordReader& operator=(const WordReader&) = delete;

    std::vector<OcrWord> read(const GreyImage& image, double dpi);

private:
    std::unique_ptr<tesseract::TessBaseAPI> api_;
};

}  // namespace pdfhost::ocr
