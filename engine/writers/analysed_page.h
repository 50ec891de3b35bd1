#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table_types.h"

namespace gridwise {

// One piece of a page's output in reading order: a block of free text
// (positioned lines, each followed by CR LF) or a table written as rows.
struct PageBlock {
    std::string freeText;          // when table is null
    const Table* table = nullptr;  // owned by the page's record
};

// A page as every writer takes it: its place in the document, its size and
// its blocks. The tables live with the page's record, until the document
// ends, so a writer may be handed one page at a time.
struct AnalysedPage {
    int32_t number = 1;  // from 1
    int32_t width = 0;   // points
    int32_t height = 0;
    int32_t left = 0;  // the x of the page's left edge; y already runs from its top
    std::vector<PageBlock> blocks;
};

// The page's free text as lines, in order, without their line ends.
std::vector<std::string> FreeTextLines(const AnalysedPage& page);

}  // namespace gridwise
