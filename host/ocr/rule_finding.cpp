/*
 * Finds thin straight rules, first in a horizontal pass and then in a vertical one. Each pass
 * marks dark pixels with darkForLines, collects long runs with small gaps bridged, and groups the
 * runs that touch. Each group becomes one segment, kept only if it is thin and the paper on both
 * sides is mostly clear. The pixels of a kept segment are set in the shared FoundRules mask.
 */
#include "rule_finding.h"

#include <algorithm>
#include <cmath>

#include "dark_pixels.h"
#include "pixel_runs.h"

namespace pdfhost::ocr {
namespace {

constexpr double kRuleInches = 0.2;
constexpr double kThickestInches = 0.05;
constexpr double kGapInches = 0.01;
// The black-hat window reaches past a rule this thick on both sides.
constexpr double kReachInches = 0.02;
// Beside a rule the paper is clear: the serifs along a line of text, or the
// foot of a bold letter, have their strokes right above them.
constexpr double kBesideInches = 0.01;
constexpr double kMostInkBeside = 0.2;

// The share of ink in the band `offset` to 2 * `offset` pixels beside a
// segment, on one side (`side` -1 or 1).
double inkBeside(const PixelMask& dark, int width, int height, const RuleSegment& rule, int offset, int side) {
    const double edge = rule.at + side * rule.thickness / 2;
    long ink = 0, all = 0;
    for (int step = offset; step <= 2 * offset; ++step) {
        const int line = static_cast<int>(std::lround(edge + side * step));
        // Lines beyond the image are skipped; with none left the share is 0, so a rule at the
        // image's edge passes on that side.
        if (line < 0 || line >= (rule.horizontal ? height : width)) continue;
        for (int p = static_cast<int>(rule.from); p < static_cast<int>(rule.to); ++p) {
            ++all;
            ink += dark[rule.horizontal ? static_cast<size_t>(line) * width + p : static_cast<size_t>(p) * width + line];
        }
    }
    return all ? static_cast<double>(ink) / static_cast<double>(all) : 0;
}

void findAlong(const GreyImage& image, int threshold, double dpi, bool horizontal, FoundRules& found) {
    // At 300 dpi: reach 6, gap 3, runs of at least 60 pixels, thickness at most 15, and a side
    // band 3 to 6 pixels out.
    const int reach = std::max(2, static_cast<int>(std::lround(kReachInches * dpi)));
    const PixelMask dark = darkForLines(image, threshold, horizontal, reach);
    const int gap = std::max(1, static_cast<int>(std::lround(kGapInches * dpi)));
    const std::vector<PixelRun> runs =
        longRuns(dark, image.width, image.height, horizontal, gap, static_cast<int>(std::lround(kRuleInches * dpi)));
    for (const std::vector<size_t>& group : touchingRuns(runs)) {
        double from = 1e18, to = -1e18, pixels = 0, lineSum = 0;
        for (const size_t i : group) {
            const PixelRun& run = runs[i];
            from = std::min<double>(from, run.from);
            to = std::max<double>(to, run.to);
            pixels += run.length();
            lineSum += (run.line + 0.5) * run.length();
        }
        const RuleSegment segment{horizontal, from, to, lineSum / pixels, pixels / (to - from)};
        if (segment.thickness > std::max(2.0, kThickestInches * dpi)) continue;
        const int beside = std::max(1, static_cast<int>(std::lround(kBesideInches * dpi)));
        // More than kMostInkBeside ink on either side drops the whole group.
        if (inkBeside(dark, image.width, image.height, segment, beside, -1) > kMostInkBeside ||
            inkBeside(dark, image.width, image.height, segment, beside, 1) > kMostInkBeside)
            continue;
        found.segments.push_back(segment);
        for (const size_t i : group) {
            const PixelRun& run = runs[i];
            for (int p = run.from; p < run.to; ++p)
                found.pixels[horizontal ? static_cast<size_t>(run.line) * image.width + p
                                        : static_cast<size_t>(p) * image.width + run.line] = 1;
        }
    }
}

}  // namespace

FoundRules findRules(const GreyImage& image, int threshold, double dpi) {
    FoundRules found;
    // The mask starts clear and sized to the image before either pass adds to it.
    found.pixels.assign(image.pixels.size(), 0);
    findAlong(image, threshold, dpi, true, found);
    findAlong(image, threshold, dpi, false, found);
    return found;
}

}  // namespace pdfhost::ocr
