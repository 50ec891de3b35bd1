/*
 * Numbers a document's images by content and writes each new image once, as a raw dump or a 1-bit
 * BMP. SaveImage writes the pixels to a scratch file, checksums it, and looks up a
 * width-height-checksum key in the document's key list. A known key returns its number; a new one
 * is appended and, when enabled, written under the folder SetFileName derived, which is created on
 * first use. BMP output goes through FillBitmap, which builds a mono QImage, and SaveMonoBitmap,
 * which writes it byte by byte.
 */
#include "image_export.h"

#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "cksummer.h"
#include "path_names.h"

namespace gridwise {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes the whole buffer and closes; false when any step fails.
bool WriteWholeFile(const std::string& fileName, const void* head, std::size_t headSize,
                    const void* body, std::size_t bodySize)
{
    File file(std::fopen(fileName.c_str(), "wb"));
    if (!file)
        return false;
    // Empty parts are skipped, so a body-only write works; an early return still closes the file
    // through the deleter.
    if (headSize > 0 && std::fwrite(head, 1, headSize, file.get()) != headSize)
        return false;
    if (bodySize > 0 && std::fwrite(body, 1, bodySize, file.get()) != bodySize)
        return false;
    // release() hands the file over so the result of fclose can be checked, since fclose reports
    // buffered write failures that the deleter would discard.
    return std::fclose(file.release()) == 0;
}

void PutInt32(unsigned char* out, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k)
        out[k] = static_cast<unsigned char>(u >> (8 * k));
}

void Report(ShowError showError, const std::string& message)
{
    if (showError)
        showError(message.c_str());
}

// 1-based number of the key, or 0 when it is new. A linear scan: the
// numbering depends on positions, never on a sorted order.
int32_t FindKey(const std::vector<std::string>& keys, const std::string& key)
{
    const auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? 0 : int32_t(it - keys.begin()) + 1;
}

void WriteImageFile(ImageExport& state, const ImagePixels& pixels, int32_t number,
                    ShowError showError)
{
    if (!state.imageFolderMade) {
        std::error_code ignored;
        // Errors are ignored and imageFolderMade is set anyway, so creation is tried at most once
        // per document.
        std::filesystem::create_directory(state.imageFolder, ignored);
        state.imageFolderMade = true;
    }
    const std::string base = ImageBaseName(state.imageFolder, number);
    switch (state.settings.imageType) {
    case 0:
        WriteRawImage(base + ".dat", pixels);
        break;
    case 1:
        WriteBitmapImage(base + ".bmp", pixels, state.settings.invertImage, showError);
        break;
    default:
        break;
    }
}

void PutInt16(unsigned char* out, uint16_t value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
}

}  // namespace

bool SaveMonoBitmap(const QImage& picture, const std::string& fileName)
{
    constexpr std::size_t kFileHeader = 14;
    constexpr std::size_t kInfoHeader = 40;
    constexpr std::size_t kColourTable = 2 * 4;
    constexpr std::size_t kPixelsAt = kFileHeader + kInfoHeader + kColourTable;
    const auto width = std::size_t(picture.width());
    const auto height = std::size_t(picture.height());
    // Example: width 10 uses 2 bytes a row, padded to a stride of 4; width 33 uses 5 bytes, padded
    // to 8.
    const std::size_t usedBytes = (width + 7) / 8;
    const std::size_t stride = (usedBytes + 3) / 4 * 4;
    // Bits past the width in a row's last byte.
    const auto tailMask = static_cast<unsigned char>(0xFF00 >> (width % 8 == 0 ? 8 : width % 8));

    // The buffer is zero-filled, so row padding and the colour table's fourth bytes stay zero.
    std::vector<unsigned char> file(kPixelsAt + stride * height, 0);
    unsigned char* header = file.data();
    header[0] = 'B';
    header[1] = 'M';
    PutInt32(header + 2, int32_t(file.size()));
    PutInt32(header + 10, int32_t(kPixelsAt));
    PutInt32(header + 14, int32_t(kInfoHeader));
    PutInt32(header + 18, int32_t(width));
    PutInt32(header + 22, int32_t(height));  // positive: rows run bottom-up
    PutInt16(header + 26, 1);                // planes
    PutInt16(header + 28, 1);                // bits per pixel
    PutInt32(header + 34, int32_t(stride * height));
    PutInt32(header + 38, picture.dotsPerMeterX());
    PutInt32(header + 42, picture.dotsPerMeterY());
    PutInt32(header + 46, 2);  // colours used
    PutInt32(header + 50, 2);  // colours important
    for (int index = 0; index < 2; ++index) {
        const QRgb colour = picture.color(index);
        unsigned char* entry = header + kFileHeader + kInfoHeader + 4 * index;
        entry[0] = static_cast<unsigned char>(qBlue(colour));
        entry[1] = static_cast<unsigned char>(qGreen(colour));
        entry[2] = static_cast<unsigned char>(qRed(colour));
    }
    for (std::size_t row = 0; row < height; ++row) {
        unsigned char* stored = file.data() + kPixelsAt + row * stride;
        // Stored row 0 is the picture's bottom scan line, matching the positive height.
        std::memcpy(stored, picture.constScanLine(int(height - 1 - row)), usedBytes);
        // Keeps only the bits inside the width. Width 10 leaves 2 bits in the last byte: 0xFF00 >>
        // 2 is 0xFFC0, cast to 0xC0. A width that is a multiple of 8 gives 0xFF.
        stored[usedBytes - 1] &= tailMask;
    }
    return WriteWholeFile(fileName, nullptr, 0, file.data(), file.size());
}

void SetFileName(ImageExport& state, std::string_view pdfPath)
{
    state.currentPdfPath = std::string(pdfPath);
    state.imageFolder = StripExtension(pdfPath);
    state.imageFolderMade = false;
}

int32_t SaveImage(ImageExport& state, const ImagePixels& pixels, ShowError showError)
{
    // A negative count, or a missing buffer for a non-empty count, yields 0, the same as a failed
    // write.
    if (pixels.byteCount < 0 || (pixels.byteCount > 0 && !pixels.data))
        return 0;
    if (!WriteWholeFile(kTempImageFile, nullptr, 0, pixels.data, std::size_t(pixels.byteCount))) {
        Report(showError, std::string("Cannot write ") + kTempImageFile + ": " + std::strerror(errno));
        return 0;
    }
    uint32_t crc = 0;
    try {
        crc = GetFileCRC32(kTempImageFile);
    } catch (const CrcError& error) {
        Report(showError, error.what());
        return 0;
    }
    const std::string key = ImageKey(pixels.width, pixels.height, crc);
    // Example: two 40 by 20 images with equal bytes produce the same key, so the second call
    // returns the first one's number and writes nothing.
    if (const int32_t known = FindKey(state.imageKeys, key))
        return known;
    state.imageKeys.push_back(key);
    // The number is the key's 1-based position, so it matches what FindKey returns for later
    // repeats.
    const auto number = int32_t(state.imageKeys.size());
    // Without a document path there is no folder to write into.
    if (state.settings.convertImage && !state.imageFolder.empty())
        WriteImageFile(state, pixels, number, showError);
    return number;
}

std::string ImageKey(int32_t width, int32_t height, uint32_t crc)
{
    // Each %4x field pads to at least four characters but can take eight, so 25 bytes hold three
    // full fields and the terminator.
    char key[3 * 8 + 1];
    std::snprintf(key, sizeof key, "%4x%4x%4x", static_cast<unsigned>(width),
                  static_cast<unsigned>(height), static_cast<unsigned>(crc));
    return key;
}

int32_t RowBytes(int32_t width, int32_t depth)
{
    if (width <= 0)
        return 0;
    switch (depth) {
    case 1:
        return int32_t((int64_t(width) + 7) / 8);
    case 8:
        // Depth 8 counts three bytes a pixel, capped so that a huge width cannot overflow int32.
        return int32_t(std::min<int64_t>(int64_t(width) * 3, INT32_MAX));
    default:
        return 0;
    }
}

std::string ImageBaseName(const std::string& folder, int32_t number)
{
    char digits[16];
    // %.4d pads with zeros to four digits: 7 becomes 0007, while 12345 stays 12345.
    std::snprintf(digits, sizeof digits, "%.4d", int(number));
    return folder + "/" + digits;
}

bool WriteRawImage(const std::string& fileName, const ImagePixels& pixels)
{
    unsigned char header[12];
    PutInt32(header, pixels.depth);
    PutInt32(header + 4, pixels.height);
    PutInt32(header + 8, pixels.width);
    return WriteWholeFile(fileName, header, sizeof header, pixels.data,
                          std::size_t(std::max(pixels.byteCount, 0)));
}

QImage FillBitmap(const ImagePixels& pixels, bool invert)
{
    const int32_t rowBytes = RowBytes(pixels.width, pixels.depth);
    // Only depth 1 gets past this check: depth 8 is rejected here, and any other depth has a row
    // size of 0.
    if (pixels.depth >= 2 || rowBytes <= 0 || pixels.height <= 0)
        return {};
    // Never read past the caller's buffer.
    if (int64_t(rowBytes) * pixels.height > pixels.byteCount)
        return {};
    QImage picture(pixels.width, pixels.height, QImage::Format_Mono);
    if (picture.isNull())
        return {};
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // fill(0) clears the scan-line padding beyond rowBytes, which the copy leaves untouched.
    picture.fill(0);
    // Buffer row i goes to scan line height-1-i. SaveMonoBitmap reverses rows again when writing,
    // so buffer row 0 becomes the first stored BMP row.
    for (int32_t i = 0; i < pixels.height; ++i)
        std::memcpy(picture.scanLine(pixels.height - 1 - i), pixels.data + int64_t(i) * rowBytes,
                    std::size_t(rowBytes));
    if (invert)
        picture.invertPixels();
    return picture;
}

bool WriteBitmapImage(const std::string& fileName, const ImagePixels& pixels, bool invert,
                      ShowError showError)
{
    // A depth above 1 returns false without a report; a depth of 0 or below reaches FillBitmap and
    // reports the error.
    if (pixels.depth > 1)
        return false;
    const QImage picture = FillBitmap(pixels, invert);
    if (picture.isNull()) {
        Report(showError, "Convert Pic Error!");
        return false;
    }
    return SaveMonoBitmap(picture, fileName);
}

}  // namespace gridwise
