#pragma once

#include <vector>

#include "content/page_content.h"
#include "grey_image.h"
#include "rule_finding.h"
#include "word_reading.h"

// Reading a scanned picture into the elements a page with a text layer
// would give: its words as text runs, its rules as stroked paths.
namespace pdfhost::ocr {

// Where the picture lies on the page: its top-left pixel corner at `left`,
// `top` in page space (points, y upward), `dpi` pixels an inch.
struct Placement {
    double left = 0;
    double top = 0;
    double dpi = 300;
};

// What a scan shows once it is level, its rules found and painted out.
struct CleanScan {
    GreyImage image;  // level, rules painted out
    std::vector<RuleSegment> rules;
    double skew = 0;  // degrees, as skewAngle measured it
};

CleanScan cleanScan(const GreyImage& scan, double dpi);

// The elements of the picture in page space: one text element for each
// line read, one path element for each rule. Runs that overlap a box of
// `keepOut` (text the page has already) are left out.
std::vector<Element> readScan(const GreyImage& scan, const Placement& placement, WordReader& reader,
                              const std::vector<Rect>& keepOut = {});

}  // namespace pdfhost::ocr
