/*
 * Decides which pixels count as ink. otsuThreshold splits the histogram of tones in two, and
 * paperTone picks the commonest tone at or above that split. darkForLines marks a pixel dark when
 * it is below the threshold, or when a grey closing across the line direction lifts it by at least
 * kBlackHatStep, which catches thin light lines.
 */
#include "dark_pixels.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace pdfhost::ocr {
namespace {

// A line this much darker than the paper beside it is ink, however light.
constexpr int kBlackHatStep = 40;

// The largest tone within `reach` pixels along one line of `count` values
// `stride` apart, then the smallest of those: a grey closing that fills in
// dark features narrower than the window.
void closeLine(const uint8_t* in, uint8_t* out, int count, int stride, int reach, std::vector<uint8_t>& scratch) {
    // scratch holds the dilated line and is reused across calls, so no line allocates afresh.
    scratch.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        uint8_t most = 0;
        // The window is 2 * reach + 1 values wide, cut short at the two ends of the line.
        for (int j = std::max(0, i - reach); j <= std::min(count - 1, i + reach); ++j)
            most = std::max(most, in[static_cast<ptrdiff_t>(j) * stride]);
        scratch[static_cast<size_t>(i)] = most;
    }
    for (int i = 0; i < count; ++i) {
        uint8_t least = 255;
        for (int j = std::max(0, i - reach); j <= std::min(count - 1, i + reach); ++j)
            least = std::min(least, scratch[static_cast<size_t>(j)]);
        out[static_cast<ptrdiff_t>(i) * stride] = least;
    }
}

}  // namespace

int otsuThreshold(const GreyImage& image) {
    std::array<double, 256> histogram{};
    for (const uint8_t tone : image.pixels) ++histogram[tone];
    const double total = static_cast<double>(image.pixels.size());
    // With no pixels at all, 128 is returned.
    if (total == 0) return 128;
    double sum = 0;
    for (int t = 0; t < 256; ++t) sum += t * histogram[static_cast<size_t>(t)];
    double below = 0, belowSum = 0, best = -1;
    int threshold = 128;
    // The split puts tones up to t below it, and the answer t + 1 is the first tone not counted
    // dark. With half the pixels 0 and half 255, t = 0 gives the largest term, and no later t
    // beats it strictly, so the answer is 1. An image of one tone never fills both sides and keeps
    // 128.
    for (int t = 0; t < 255; ++t) {
        below += histogram[static_cast<size_t>(t)];
        belowSum += t * histogram[static_cast<size_t>(t)];
        const double above = total - below;
        if (below == 0 || above == 0) continue;
        const double meanBelow = belowSum / below;
        const double meanAbove = (sum - belowSum) / above;
        // This is the between-class variance times total squared; the constant factor does not
        // change which t wins.
        const double between = below * above * (meanBelow - meanAbove) * (meanBelow - meanAbove);
        if (between > best) {
            best = between;
            threshold = t + 1;
        }
    }
    return threshold;
}

uint8_t paperTone(const GreyImage& image, int threshold) {
    std::array<long, 256> histogram{};
    for (const uint8_t tone : image.pixels) ++histogram[tone];
    int best = 255;
    // If no pixel lies at or above the threshold, every count is 0 and 255 is returned.
    for (int t = std::clamp(threshold, 0, 255); t < 256; ++t)
        if (histogram[static_cast<size_t>(t)] > histogram[static_cast<size_t>(best)]) best = t;
    return static_cast<uint8_t>(best);
}

PixelMask darkForLines(const GreyImage& image, int threshold, bool horizontal, int reach) {
    GreyImage closed(image.width, image.height);
    std::vector<uint8_t> scratch;
    // A horizontal line is closed across it, column by column.
    if (horizontal) {
        for (int x = 0; x < image.width; ++x)
            closeLine(&image.pixels[static_cast<size_t>(x)], &closed.pixels[static_cast<size_t>(x)], image.height,
                      image.width, reach, scratch);
    } else {
        for (int y = 0; y < image.height; ++y)
            closeLine(&image.pixels[static_cast<size_t>(y) * image.width], &closed.at(0, y), image.width, 1, reach, scratch);
    }
    PixelMask dark(image.pixels.size());
    for (size_t i = 0; i < dark.size(); ++i)
        dark[i] = image.pixels[i] < threshold || closed.pixels[i] - image.pixels[i] >= kBlackHatStep;
    return dark;
}

}  // namespace pdfhost::ocr
