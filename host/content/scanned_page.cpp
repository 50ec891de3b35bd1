#include "scanned_page.h"

#include <algorithm>
#include <utility>

namespace pdfhost {
namespace {

// A scanner's stamp or a page number set over the scan is not a text layer.
constexpr long kAlmostNoText = 8;
// Scanned strips leave thin seams, and a scan may stop short of the edges.
constexpr double kScannedShare = 0.8;

Rect clipped(const Rect& box, const Rect& page) {
    return {std::max(box.left, page.left), std::min(box.top, page.top), std::min(box.right, page.right),
            std::max(box.bottom, page.bottom)};
}

// Counts only as far as it needs to: a page of text answers at once.
bool textCharactersOver(const PageContent& page, long limit) {
    long count = 0;
    for (const Element& element : page.elements)
        for (const TextRun& run : element.runs)
            for (const char c : run.text) {
                // UTF-8 continuation bytes are parts of one character.
                if (c == ' ' || (static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
                if (++count > limit) return true;
            }
    return false;
}

}  // namespace

// Sweeps the slabs between the boxes' vertical edges; in each slab the
// vertical extents of the boxes that span it are merged.
double coveredShare(const std::vector<Rect>& boxes, const Rect& page) {
    const double pageArea = (page.right - page.left) * (page.top - page.bottom);
    if (pageArea <= 0) return 0;
    std::vector<Rect> inside;
    std::vector<double> edges;
    for (const Rect& box : boxes) {
        const Rect part = clipped(box, page);
        if (part.right <= part.left || part.top <= part.bottom) continue;
        inside.push_back(part);
        edges.push_back(part.left);
        edges.push_back(part.right);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    double covered = 0;
    std::vector<std::pair<double, double>> spans;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        spans.clear();
        for (const Rect& box : inside)
            if (box.left <= edges[i] && box.right >= edges[i + 1]) spans.emplace_back(box.bottom, box.top);
        std::sort(spans.begin(), spans.end());
        double height = 0;
        double reach = page.bottom;
        for (const auto& [bottom, top] : spans) {
            const double from = std::max(bottom, reach);
            if (top > from) height += top - from;
            reach = std::max(reach, top);
        }
        covered += height * (edges[i + 1] - edges[i]);
    }
    return covered / pageArea;
}

bool hasTextLayer(const PageContent& page) { return textCharactersOver(page, kAlmostNoText); }

bool looksScanned(const PageContent& page) {
    if (hasTextLayer(page)) return false;
    std::vector<Rect> images;
    for (const Element& element : page.elements)
        if (element.kind == kImageElement) images.push_back(element.box);
    return !images.empty() && coveredShare(images, page.box) >= kScannedShare;
}

PageText pageText(const PageContent& page) {
    if (looksScanned(page)) return PageText::kScanned;
    return textCharactersOver(page, 0) ? PageText::kTextLayer : PageText::kNone;
}

std::optional<ScanReading::Mode> scanModeNamed(const std::string& name) {
    if (name == "auto") return ScanReading::Mode::kAuto;
    if (name == "off") return ScanReading::Mode::kOff;
    if (name == "force") return ScanReading::Mode::kForce;
    return std::nullopt;
}

}  // namespace pdfhost
