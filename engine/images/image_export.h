#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QImage;

namespace gridwise {

// Shows a failure to the user (a modal box in the engine library).
using ShowError = void (*)(const char* message);

// Fixed for the life of the engine; no dialog changes them.
struct ImageSettings {
    bool convertImage = true;  // off: number images but write no files
    uint8_t imageType = 1;     // 0 raw ".dat", 1 bitmap ".bmp", else no file
    bool invertImage = true;   // flip every pixel of a bitmap before saving
};

// The pixel data handed to SaveImage: height rows one after the other.
struct ImagePixels {
    const unsigned char* data = nullptr;
    int32_t byteCount = 0;
    int32_t depth = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Image state of the current document.
struct ImageExport {
    std::string currentPdfPath;
    std::string imageFolder;
    bool imageFolderMade = false;
    // One key per distinct image in first-seen order; number = position + 1.
    std::vector<std::string> imageKeys;
    ImageSettings settings;
};

// Name of the scratch file in the current directory that each SaveImage
// overwrites with the pixels; the checksum is taken from it.
inline constexpr const char* kTempImageFile = "temp.dat";

// Records the document path and derives its image folder (the path
// without its extension). The key list is left alone.
void SetFileName(ImageExport& state, std::string_view pdfPath);

// Numbers the image (1, 2, ... per document, the same number for the same
// width, height and checksum) and writes each new one once into the image
// folder. Returns 0 when the scratch file cannot be written or read.
int32_t SaveImage(ImageExport& state, const ImagePixels& pixels, ShowError showError);

// "%4x%4x%4x" of width, height and checksum.
std::string ImageKey(int32_t width, int32_t height, uint32_t crc);

// Bytes a buffer row takes: ceil(width / 8) at depth 1, 3 * width at
// depth 8, 0 for every other depth (no rule).
int32_t RowBytes(int32_t width, int32_t depth);

// "<folder>/<number with at least four digits>".
std::string ImageBaseName(const std::string& folder, int32_t number);

// depth, height, width as little-endian int32, then the pixel bytes.
bool WriteRawImage(const std::string& fileName, const ImagePixels& pixels);

// Writes a 1-bit picture as a standard BMP file: file and info headers,
// the two-entry colour table, bottom-up rows padded with zeros to 4 bytes
// (every byte of the file defined, which QImage::save does not ensure).
bool SaveMonoBitmap(const QImage& picture, const std::string& fileName);

// A standard 1-bit BMP file; depths above 1 write nothing.
bool WriteBitmapImage(const std::string& fileName, const ImagePixels& pixels, bool invert,
                      ShowError showError);

// The 1-bit picture of the buffer: black-then-white colour table, first
// buffer row at the bottom, every pixel inverted when asked. A null image
// when the picture cannot be built (bad size, too few bytes).
QImage FillBitmap(const ImagePixels& pixels, bool invert);

}  // namespace gridwise
