#pragma once

#include <string>
#include <vector>

#include "page_ranges.h"

namespace gridwise {

// What the output file holds: the text file, CSV, a JSON document or a
// workbook.
enum class OutputFormat { kText, kCsv, kJson, kXlsx };

// The output file's extension for a format, with its full stop.
inline const char* OutputExtension(OutputFormat format)
{
    switch (format) {
    case OutputFormat::kCsv: return ".csv";
    case OutputFormat::kJson: return ".json";
    case OutputFormat::kXlsx: return ".xlsx";
    case OutputFormat::kText: break;
    }
    return ".txt";
}

// What the user chose in the options dialog for one batch; every document of
// the batch is converted with it. The defaults are a batch with every option
// off: a tab between cells, tables found from their ruling lines alone, free
// text and tables written beside each PDF.
struct BatchOptions {
    std::string delimiter = "\t";
    bool openFrames = false;        // give a table without outer side rules its sides
    bool whitespaceTables = false;  // find tables laid out by white space
    bool tablesOnly = false;        // write the table rows alone
    OutputFormat format = OutputFormat::kText;
    bool drawTables = false;        // draw each page's tables into a picture
    std::string outputFolder;       // empty: beside each PDF
    std::vector<PageSpan> pages;    // the pages analysed and written; empty: every page

    bool operator==(const BatchOptions&) const = default;
};

}  // namespace gridwise
