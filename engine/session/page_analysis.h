#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "batch_options.h"
#include "gridwise/records.h"

namespace gridwise {

// What one document's pages are analysed with.
struct AnalysisSetup {
    BatchOptions options;
    std::string pdfPath;         // named in the messages
    std::string picturesFolder;  // empty: no pictures
};

// One page's share of the document: its output blocks and the messages
// its analysis gave, in the order they arose. Gathered rather than shown,
// so that a page may be analysed away from the thread that owns the
// windows.
struct AnalysedPage {
    std::vector<std::string> lines;
    std::vector<std::string> messages;
};

// Runs the page driver over the page at that position of the document and
// draws its picture when the setup asks for one. A failed picture forgets
// the folder, so that one full disk gives one message, not one per page.
// earlierBlocks: whether the pages before wrote any block.
AnalysedPage AnalysePage(PageRecord& page, int32_t position, AnalysisSetup& setup, bool earlierBlocks);

}  // namespace gridwise
