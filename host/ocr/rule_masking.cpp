/*
 * Raises every pixel within one step of a rule pixel, corners included, to at least the paper
 * tone, so ink on and beside a rule becomes paper while brighter pixels keep their value.
 */
#include "rule_masking.h"

#include <algorithm>

namespace pdfhost::ocr {

void paintOutRules(GreyImage& image, const PixelMask& rulePixels, uint8_t paper) {
    constexpr int kSmear = 1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (!rulePixels[static_cast<size_t>(y) * image.width + x]) continue;
            for (int py = std::max(0, y - kSmear); py <= std::min(image.height - 1, y + kSmear); ++py)
                for (int px = std::max(0, x - kSmear); px <= std::min(image.width - 1, x + kSmear); ++px)
                    image.at(px, py) = std::max(image.at(px, py), paper);
        }
}

}  // namespace pdfhost::ocr
