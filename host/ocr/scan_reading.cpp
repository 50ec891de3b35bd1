/*
 * Turns a scanned picture into page elements. cleanScan levels the scan, finds its rules and
 * paints them out. readScan reads words from that cleaned image and groups them into runs that are
 * split at vertical rules. It then maps pixel boxes to page points and collects one text element
 * per line, followed by one stroked path per rule. A run that overlaps a keepOut box is dropped
 * before it can join a line's element.
 */
#include "scan_reading.h"

#include <algorithm>
#include <map>

#include "dark_pixels.h"
#include "deskew.h"
#include "rule_finding.h"
#include "rule_masking.h"
#include "word_grouping.h"

namespace pdfhost::ocr {
namespace {

// A turn smaller than this is left alone: turning blurs.
constexpr double kSmallestTurn = 0.05;
// Painted paths grow by the reach of a pixel at 72 dpi, as the page's own do.
constexpr double kPaintReach = 0.5;

struct ToPage {
    Placement at;
    // Pixels become points with y flipped: at 300 dpi, pixel row 300 lies 72 points below at.top.
    double h(double x) const { return at.left + x * 72 / at.dpi; }
    double v(double y) const { return at.top - y * 72 / at.dpi; }
    Rect box(const PixelBox& b) const { return {h(b.left), v(b.top), h(b.right), v(b.bottom)}; }
};

bool overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

TextRun textRun(const OcrRun& run, const ToPage& page) {
    const Rect box = page.box(run.box);
    const double size = box.top - box.bottom;
    TextRun text;
    text.text = run.text;
    text.quad = {{box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}};
    // The font size equals the box's height, and the text origin sits a quarter of that height
    // above the box's bottom; a box 12 points tall gets its origin 3 points up.
    text.matrix = {size, 0, 0, size, box.left, box.bottom + size / 4};
    return text;
}

Element rulePath(const RuleSegment& rule, const ToPage& page) {
    const double half = rule.thickness / 2;
    const double left = rule.horizontal ? rule.from : rule.at - half;
    const double right = rule.horizontal ? rule.to : rule.at + half;
    const double top = rule.horizontal ? rule.at - half : rule.from;
    const double bottom = rule.horizontal ? rule.at + half : rule.to;
    // Worked example: a horizontal rule from x 100 to 400 at y 50, 4 pixels thick, at 300 dpi
    // under a placement with left 0 and top 792, spans h 23.5 to 96.5 and v 779.02 to 780.98 once
    // grown by half a point.
    return {kPathElement,
            {page.h(left) - kPaintReach, page.v(top) + kPaintReach, page.h(right) + kPaintReach,
             page.v(bottom) - kPaintReach},
            kStroke,
            {}};
}

// A blank page, or blank paper with specks, is not worth cleaning and reading.
bool hasInk(const GreyImage& scan) {
    constexpr double kLeastInk = 1e-4;
    constexpr uint8_t kInk = 128;
    const auto ink = std::count_if(scan.pixels.begin(), scan.pixels.end(), [](uint8_t tone) { return tone < kInk; });
    // An A4 page at 300 dpi (2480 by 3508 pixels) needs about 870 pixels darker than 128. The ink
    // > 0 test keeps an empty image from passing, because 0 >= 0 would hold.
    return static_cast<double>(ink) >= kLeastInk * static_cast<double>(scan.pixels.size()) && ink > 0;
}

}  // namespace

CleanScan cleanScan(const GreyImage& scan, double dpi) {
    CleanScan clean;
    const int threshold = otsuThreshold(scan);
    const uint8_t paper = paperTone(scan, threshold);
    PixelMask dark(scan.pixels.size());
    for (size_t i = 0; i < dark.size(); ++i) dark[i] = scan.pixels[i] < threshold;
    clean.skew = skewAngle(dark, scan.width, scan.height, dpi);
    // Rules are found on the turned image, so their pixels and segments line up with the image
    // that the words are read from. The threshold is still the one taken from the unturned scan.
    clean.image = std::abs(clean.skew) >= kSmallestTurn ? turned(scan, clean.skew, paper) : scan;
    FoundRules rules = findRules(clean.image, threshold, dpi);
    paintOutRules(clean.image, rules.pixels, paper);
    clean.rules = std::move(rules.segments);
    return clean;
}

std::vector<Element> readScan(const GreyImage& scan, const Placement& placement, WordReader& reader,
                              const std::vector<Rect>& keepOut) {
    if (!hasInk(scan)) return {};
    const CleanScan clean = cleanScan(scan, placement.dpi);
    const ToPage page{placement};
    std::vector<Element> elements;
    std::map<int, size_t> elementOfLine;
    for (const OcrRun& run : groupWords(reader.read(clean.image, placement.dpi), clean.rules)) {
        TextRun text = textRun(run, page);
        const Rect box{text.quad.tl.h, text.quad.tl.v, text.quad.br.h, text.quad.br.v};
        if (std::any_of(keepOut.begin(), keepOut.end(), [&](const Rect& k) { return overlaps(box, k); })) continue;
        // try_emplace gives each line number one element, created by its first run that is not
        // kept out. Later runs widen the element's box, taking the higher top and the lower bottom
        // because page y grows upward.
        auto [found, added] = elementOfLine.try_emplace(run.line, elements.size());
        if (added) elements.push_back({kTextElement, box, 0, {}});
        Element& element = elements[found->second];
        element.box = {std::min(element.box.left, box.left), std::max(element.box.top, box.top),
                       std::max(element.box.right, box.right), std::min(element.box.bottom, box.bottom)};
        element.runs.push_back(std::move(text));
    }
    for (const RuleSegment& rule : clean.rules) elements.push_back(rulePath(rule, page));
    return elements;
}

}  // namespace pdfhost::ocr
