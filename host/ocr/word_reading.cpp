/*
 * Drives one Tesseract engine. The constructor checks that each '+'-joined language code has a
 * traineddata file, naming its Debian package when it does not, and then starts the LSTM engine
 * with automatic page segmentation. read hands a grey image to the engine and walks the result
 * word by word, numbering lines and giving each word its line's height. The engine is cleared
 * after each image and kept loaded for the next.
 */
#include "word_reading.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace pdfhost::ocr {
namespace {

// Where Tesseract looks for its data when TESSDATA_PREFIX does not say.
constexpr const char* kDebianTessdata = "/usr/share/tesseract-ocr/5/tessdata";

std::filesystem::path tessdataFolder() {
    if (const char* prefix = std::getenv("TESSDATA_PREFIX"); prefix && *prefix) return prefix;
    return kDebianTessdata;
}

std::vector<std::string> codes(const std::string& languages) {
    std::vector<std::string> list;
    size_t start = 0;
    // The <= condition keeps a trailing empty piece: "eng+deu" gives eng and deu, "eng+" gives eng
    // plus an empty code, and "" gives one empty code, which safeCode then rejects.
    while (start <= languages.size()) {
        const size_t plus = std::min(languages.find('+', start), languages.size());
        list.push_back(languages.substr(start, plus - start));
        start = plus + 1;
    }
    return list;
}

// Debian's package for a code: tesseract-ocr-chi-sim for chi_sim.
std::string debianPackage(std::string code) {
    for (char& c : code) c = c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "tesseract-ocr-" + code;
}

bool safeCode(const std::string& code) {
    // Only letters, digits and underscores pass, so a code such as "../x" is reported rather than
    // joined into a path.
    if (code.empty()) return false;
    for (const char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

std::vector<std::string> missingLanguages(const std::string& languages) {
    std::vector<std::string> missing;
    for (const std::string& code : codes(languages)) {
        std::error_code error;
        if (!safeCode(code)) {
            missing.push_back("\"" + code + "\" (not a language code)");
        } else if (!std::filesystem::is_regular_file(tessdataFolder() / (code + ".traineddata"), error)) {
            missing.push_back(code + " (Debian package " + debianPackage(code) + ")");
        }
    }
    return missing;
}

WordReader::WordReader(const std::string& languages) : api_(std::make_unique<tesseract::TessBaseAPI>()) {
    // The check runs before Init, so the error names the first missing code together with its
    // package.
    if (const std::vector<std::string> missing = missingLanguages(languages); !missing.empty())
        throw OcrError("no OCR data for the language " + missing.front());
    if (api_->Init(nullptr, languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0)
        throw OcrError("Tesseract cannot start with the languages " + languages);
    api_->SetPageSegMode(tesseract::PSM_AUTO);
    // Tesseract's own notes (resolution guesses and the like) stay off the run's messages.
    api_->SetVariable("debug_file", "/dev/null");
}

WordReader::~WordReader() {
    if (api_) api_->End();
}

std::vector<OcrWord> WordReader::read(const GreyImage& image, double dpi) {
    std::vector<OcrWord> words;
    if (image.width < 8 || image.height < 8) return words;
    // The image is passed as one byte per pixel with a row stride of width bytes, so the pixels
    // must be packed rows.
    api_->SetImage(image.pixels.data(), image.width, image.height, 1, image.width);
    api_->SetSourceResolution(static_cast<int>(std::lround(dpi)));
    if (api_->Recognize(nullptr) != 0) return words;
    std::unique_ptr<tesseract::ResultIterator> it(api_->GetIterator());
    if (!it) return words;
    int line = -1, lineHeight = 0;
    // A continue inside a do-while still runs the Next condition, so skipped words still advance
    // the iterator.
    do {
        if (it->Empty(tesseract::RIL_WORD)) continue;
        if (line < 0 || it->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            ++line;
            // The row's height from descender to ascender: the ink of a line
            // without descenders would understate it.
            float rowHeight = 0, descenders = 0, ascenders = 0;
            it->RowAttributes(&rowHeight, &descenders, &ascenders);
            // Worked example: a row height of 30 with descenders -8 and ascenders 6 gives 44, and
            // a line box 40 tall leaves it at 44.
            lineHeight = static_cast<int>(std::lround(rowHeight - descenders + ascenders));
            int left, top, right, bottom;
            if (it->BoundingBox(tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
                lineHeight = std::max(lineHeight, bottom - top);
        }
        const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
        OcrWord word;
        if (!text || !it->BoundingBox(tesseract::RIL_WORD, &word.box.left, &word.box.top, &word.box.right,
                                      &word.box.bottom))
            continue;
        word.text = text.get();
        word.confidence = it->Confidence(tesseract::RIL_WORD);
        word.line = line;
        word.lineHeight = lineHeight;
        words.push_back(std::move(word));
    } while (it->Next(tesseract::RIL_WORD));
    // Clear drops the image and the results but keeps the engine loaded for the next page.
    api_->Clear();
    return words;
}

}  // namespace pdfhost::ocr
