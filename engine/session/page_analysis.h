#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysed_page.h"
#include "batch_options.h"
#include "gridwise/records.h"

namespace gridwise {

// What one document's pages are analysed with.
struct AnalysisSetup {
    BatchOptions options;
    std::string pdfPath;         // named in the messages
    std::string picturesFolder;  // empty: no pictures
};

// One page's share of the document: the page as the outputs take it
// (nothing for a page left out of the chosen pages) and the messages its
// analysis gave, in the order they arose. Gathered rather than shown, so
// that a page may be analysed away from the thread that owns the windows.
struct PageAnalysis {
    std::optional<AnalysedPage> page;  // its tables live with the page's record
    std::vector<std::string> messages;
};

// Runs the page driver over the page at that position of the document and
// draws its picture when the setup asks for one. A failed picture forgets
// the folder, so that one full disk gives one message, not one per page.
PageAnalysis AnalysePage(PageRecord& page, int32_t position, AnalysisSetup& setup);

}  // namespace gridwise
