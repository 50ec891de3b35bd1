#include "test_scan.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>

namespace gridwise::testpdf {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A binary PGM: "P5 width height 255" then the pixels.
ScanPicture parsePgm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    int maxValue = 0;
    ScanPicture picture;
    in >> magic >> picture.width >> picture.height >> maxValue;
    // Skips the single whitespace byte after the max value, so the read below starts at the first
    // pixel byte.
    in.get();
    if (magic != "P5" || maxValue != 255 || picture.width <= 0 || picture.height <= 0)
        throw std::runtime_error("pdftoppm gave no grey picture");
    picture.grey.resize(static_cast<size_t>(picture.width) * picture.height);
    in.read(picture.grey.data(), static_cast<std::streamsize>(picture.grey.size()));
    return picture;
}

// Out-of-range coordinates are clamped to the nearest edge, so blur near a border repeats edge
// pixels instead of reading outside the buffer.
uint8_t pixel(const ScanPicture& p, int x, int y) {
    x = std::clamp(x, 0, p.width - 1);
    y = std::clamp(y, 0, p.height - 1);
    return static_cast<uint8_t>(p.grey[static_cast<size_t>(y) * p.width + x]);
}

ScanPicture turn(const ScanPicture& in, double degrees) {
    // The output starts white, so areas with no source pixel become blank paper.
    ScanPicture out{in.width, in.height, std::string(in.grey.size(), '\xff')};
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    const double cx = in.width / 2.0, cy = in.height / 2.0;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            // Lines falling to the right: the picture's (x, y) comes from the page turned back.
            const double sx = cx + c * (x - cx) + s * (y - cy);
            const double sy = cy - s * (x - cx) + c * (y - cy);
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            // Points whose 2x2 neighbourhood leaves the picture are skipped and stay white.
            if (x0 < 0 || y0 < 0 || x0 + 1 >= in.width || y0 + 1 >= in.height) continue;
            const double fx = sx - x0, fy = sy - y0;
            // Bilinear interpolation of the four neighbours, weighted by the fractional offsets fx
            // and fy.
            const double v = (pixel(in, x0, y0) * (1 - fx) + pixel(in, x0 + 1, y0) * fx) * (1 - fy) +
                             (pixel(in, x0, y0 + 1) * (1 - fx) + pixel(in, x0 + 1, y0 + 1) * fx) * fy;
            out.grey[static_cast<size_t>(y) * in.width + x] = static_cast<char>(std::lround(v));
        }
    return out;
}

ScanPicture blur(const ScanPicture& in, int radius) {
    ScanPicture out = in;
    // Radius 1 gives a 3x3 box. The sum of its 9 pixels is divided by 9, and integer division
    // truncates.
    const int side = 2 * radius + 1;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            int sum = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) sum += pixel(in, x + dx, y + dy);
            out.grey[static_cast<size_t>(y) * in.width + x] = static_cast<char>(sum / (side * side));
        }
    return out;
}

ScanPicture noised(ScanPicture picture, double deviation, uint32_t seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, deviation);
    for (char& value : picture.grey)
        value = static_cast<char>(std::clamp(static_cast<uint8_t>(value) + std::lround(noise(random)), 0L, 255L));
    return picture;
}

ScanPicture jpegCompressed(const ScanPicture& in, int quality) {
    QImage image(in.width, in.height, QImage::Format_Grayscale8);
    for (int y = 0; y < in.height; ++y)
        std::memcpy(image.scanLine(y), in.grey.data() + static_cast<size_t>(y) * in.width, static_cast<size_t>(in.width));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality)) throw std::runtime_error("Qt cannot write JPEG");
    QImage back;
    if (!back.loadFromData(bytes, "JPEG")) throw std::runtime_error("Qt cannot read JPEG");
    back = back.convertToFormat(QImage::Format_Grayscale8);
    // The size is taken from the decoded image, not the input.
    ScanPicture out{back.width(), back.height(), {}};
    for (int y = 0; y < out.height; ++y)
        out.grey.append(reinterpret_cast<const char*>(back.constScanLine(y)), static_cast<size_t>(out.width));
    return out;
}

}  // namespace

ScanPicture renderPage(const std::string& pdfPath, int pageIndex, int dpi) {
    // With -singlefile, pdftoppm writes stem plus ".pgm" with no page suffix; page numbers here
    // are 1-based.
    const std::string stem = pdfPath + ".page";
    const std::string page = std::to_string(pageIndex + 1);
    const std::string command = "pdftoppm -gray -r " + std::to_string(dpi) + " -f " + page + " -l " + page +
                                " -singlefile '" + pdfPath + "' '" + stem + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("pdftoppm failed: " + command);
    const std::string file = stem + ".pgm";
    ScanPicture picture = parsePgm(readAll(file));
    std::filesystem::remove(file);
    return picture;
}

ScanPicture spoiled(const ScanPicture& clean, const ScanFlaws& flaws) {
    ScanPicture picture = clean;
    // The order is fixed: rotation first, so blur, noise and JPEG artifacts are not rotated with
    // the page.
    if (flaws.turnDegrees != 0) picture = turn(picture, flaws.turnDegrees);
    if (flaws.blurRadius > 0) picture = blur(picture, flaws.blurRadius);
    if (flaws.noise > 0) picture = noised(std::move(picture), flaws.noise, flaws.seed);
    if (flaws.jpegQuality > 0) picture = jpegCompressed(picture, flaws.jpegQuality);
    return picture;
}

void addScanPage(Document& document, const ScanPicture& picture, double width, double height) {
    Page& page = document.addPage(width, height);
    const std::string image = page.addImage(picture.width, picture.height, picture.grey);
    char matrix[96];
    // The cm matrix scales the unit image square to the whole page, in points.
    std::snprintf(matrix, sizeof matrix, "q %g 0 0 %g 0 0 cm /", width, height);
    page.content = matrix + image + " Do Q\n";
}

// Turns the writer's documents into scan-like ones. scanned saves the document to a work file, and
// renderPage has pdftoppm render each page to a grey PGM, which parsePgm reads. spoiled then
// applies turn, blur, noise and JPEG in that fixed order, and addScanPage wraps the result as a
// one-image page sized like the source page's media box. The source PDF and each PGM are removed
// once read.
Document scanned(const Document& document, int dpi, const ScanFlaws& flaws, const std::string& workFolder) {
    const std::string source = (std::filesystem::path(workFolder) / "scan-source.pdf").string();
    document.save(source);
    Document scans;
    for (size_t i = 0; i < document.pages().size(); ++i) {
        const Box& box = document.pages()[i].mediaBox;
        // Each scan page takes the source page's media box size, whatever dpi the picture was
        // rendered at.
        addScanPage(scans, spoiled(renderPage(source, static_cast<int>(i), dpi), flaws), box.right - box.left,
                    box.top - box.bottom);
    }
    std::filesystem::remove(source);
    return scans;
}

}  // namespace gridwise::testpdf
