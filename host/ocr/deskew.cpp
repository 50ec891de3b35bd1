#include "deskew.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pixel_runs.h"

namespace pdfhost::ocr {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// A rule for the skew is at least an inch long; its runs at least a tenth,
// which a thin rule still gives at 3 degrees.
constexpr double kRuleInches = 1.0;
constexpr double kRunInches = 0.1;
constexpr double kLargestAngle = 3.0;
// A rule is thin: a line of text joined into one group is not.
constexpr double kThickestInches = 0.04;

// Least squares over every pixel of the rules: the slope of each group,
// weighted by its length.
bool slopeFromRules(const PixelMask& dark, int width, int height, double dpi, double& slope) {
    const std::vector<PixelRun> runs = longRuns(dark, width, height, true, 0, static_cast<int>(kRunInches * dpi));
    double weighted = 0, weights = 0;
    for (const std::vector<size_t>& group : touchingRuns(runs)) {
        int left = width, right = 0;
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (const size_t i : group) {
            const PixelRun& run = runs[i];
            left = std::min(left, run.from);
            right = std::max(right, run.to);
            // Sums over the pixels x = from .. to-1 of the run, on row y.
            const double count = run.length(), first = run.from, last = run.to - 1.0, y = run.line;
            const double xs = (first + last) * count / 2;
            const double xxs = (last * (last + 1) * (2 * last + 1) - (first - 1) * first * (2 * first - 1)) / 6;
            n += count;
            sx += xs;
            sy += y * count;
            sxx += xxs;
            sxy += y * xs;
        }
        const double spread = n * sxx - sx * sx;
        const double thickness = n / (right - left);
        if (right - left < kRuleInches * dpi || spread <= 0 || thickness > std::max(3.0, kThickestInches * dpi))
            continue;
        const double groupSlope = (n * sxy - sx * sy) / spread;
        if (std::abs(groupSlope) > std::tan(kLargestAngle * kDegree)) continue;
        weighted += groupSlope * (right - left);
        weights += right - left;
    }
    if (weights == 0) return false;
    slope = weighted / weights;
    return true;
}

// How uneven the rows of ink are when the page is read along `slope`.
double rowContrast(const std::vector<std::pair<int, int>>& ink, double slope, int width, int height) {
    const int margin = static_cast<int>(std::ceil(std::abs(slope) * width)) + 1;
    std::vector<double> rows(static_cast<size_t>(height + 2 * margin), 0);
    for (const auto& [x, y] : ink) {
        const long row = std::lround(y - slope * x) + margin;
        if (row >= 0 && row < static_cast<long>(rows.size())) rows[static_cast<size_t>(row)] += 1;
    }
    double sum = 0;
    for (size_t i = 1; i < rows.size(); ++i) sum += (rows[i] - rows[i - 1]) * (rows[i] - rows[i - 1]);
    return sum;
}

double slopeFromProfile(const PixelMask& dark, int width, int height) {
    // Every second pixel along the rows is plenty to weigh an angle; every
    // row counts, or the rows left out would look like gaps between lines.
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; x += 2)
            if (dark[static_cast<size_t>(y) * width + x]) ink.emplace_back(x, y);
    if (ink.empty()) return 0;
    const auto best = [&](double from, double to, double step) {
        double bestAngle = 0, bestScore = -1;
        for (double angle = from; angle <= to + 1e-9; angle += step) {
            const double score = rowContrast(ink, std::tan(angle * kDegree), width, height);
            if (score > bestScore) {
                bestScore = score;
                bestAngle = angle;
            }
        }
        return bestAngle;
    };
    const double coarse = best(-kLargestAngle, kLargestAngle, 0.25);
    return std::tan(best(coarse - 0.25, coarse + 0.25, 0.02) * kDegree);
}

}  // namespace

double skewAngle(const PixelMask& dark, int width, int height, double dpi) {
    double slope = 0;
    if (!slopeFromRules(dark, width, height, dpi, slope)) slope = slopeFromProfile(dark, width, height);
    return std::atan(slope) / kDegree;
}

GreyImage turned(const GreyImage& image, double degrees, uint8_t fill) {
    GreyImage out(image.width, image.height, fill);
    const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
    const double cx = (image.width - 1) / 2.0, cy = (image.height - 1) / 2.0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // The pixel of the level page sits on the falling line in the scan.
            const double sx = cx + c * (x - cx) - s * (y - cy);
            const double sy = cy + s * (x - cx) + c * (y - cy);
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            if (x0 < 0 || y0 < 0 || x0 + 1 >= image.width || y0 + 1 >= image.height) continue;
            const double fx = sx - x0, fy = sy - y0;
            const double top = image.at(x0, y0) * (1 - fx) + image.at(x0 + 1, y0) * fx;
            const double bottom = image.at(x0, y0 + 1) * (1 - fx) + image.at(x0 + 1, y0 + 1) * fx;
            out.at(x, y) = static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
        }
    }
    return out;
}

}  // namespace pdfhost::ocr
