#pragma once

#include <optional>
#include <string>
#include <vector>

#include "page_content.h"

// Telling a scanned page from one with a text layer, from its elements alone.
namespace pdfhost {

// The share of `page` that the boxes cover together (overlaps counted once).
double coveredShare(const std::vector<Rect>& boxes, const Rect& page);

// More than a few characters other than blanks in the page's text runs,
// visible or not.
bool hasTextLayer(const PageContent& page);

// A page holding (almost) no text whose images together cover most of it:
// one picture a page, or the strips a scanner cuts it into.
bool looksScanned(const PageContent& page);

// kScanned for a page that looks scanned, kTextLayer for one with any text,
// kNone otherwise.
PageText pageText(const PageContent& page);

// "auto", "off" and "force" name the ways of reading scans; nothing else does.
std::optional<ScanReading::Mode> scanModeNamed(const std::string& name);

}  // namespace pdfhost
