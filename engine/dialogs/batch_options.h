#pragma once

#include <string>
#include <vector>

#include "page_ranges.h"

namespace gridwise {

// What the user chose in the options dialog for one batch; every document of
// the batch is converted with it. The defaults are a batch with every option
// off: a tab between cells, tables found from their ruling lines alone, free
// text and tables written beside each PDF.
struct BatchOptions {
    std::string delimiter = "\t";
    bool openFrames = false;        // give a table without outer side rules its sides
    bool whitespaceTables = false;  // find tables laid out by white space
    bool tablesOnly = false;        // write the table rows alone
    bool csv = false;               // write cells as quoted CSV fields
    bool drawTables = false;        // draw each page's tables into a picture
    std::string outputFolder;       // empty: beside each PDF
    std::vector<PageSpan> pages;    // the pages analysed and written; empty: every page

    bool operator==(const BatchOptions&) const = default;
};

}  // namespace gridwise
