#pragma once

#include <vector>

#include "grey_image.h"

// Long straight runs of set pixels, and the runs that touch one another:
// the pieces rules are made of.
namespace pdfhost::ocr {

// A run of set pixels along a row (horizontal) or a column: on line `line`
// from `from` up to, not including, `to`.
struct PixelRun {
    int line = 0;
    int from = 0;
    int to = 0;
    int length() const { return to - from; }
};

// The runs of at least `minLength` pixels along each row (or column) of the
// mask, gaps of at most `gap` pixels bridged; in line order, then position
// order. This is a morphological closing and opening with a line of
// `minLength` pixels.
std::vector<PixelRun> longRuns(const PixelMask& mask, int width, int height, bool horizontal, int gap, int minLength);

// The runs grouped by touch: runs on neighbouring lines that overlap are
// one group. Each group lists indexes into `runs`.
std::vector<std::vector<size_t>> touchingRuns(const std::vector<PixelRun>& runs);

}  // namespace pdfhost::ocr
