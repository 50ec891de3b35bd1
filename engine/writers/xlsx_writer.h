#pragma once

#include <map>
#include <string>

#include "analysed_page.h"

struct lxw_workbook;
struct lxw_format;

namespace gridwise {

// A workbook of a document's tables, one worksheet per table named
// "p1 t1", "p1 t2", ... (page, table on that page), pages added as they
// are analysed. Each cell sits at its place on the table's grid; a cell
// that spans rows or columns is a merged range. A text that reads as a
// number, in the style of its page's numbers (see ReadNumber), is a number
// with a display format that shows it as printed; any other text is text.
// Free text is not written.
class XlsxWorkbook {
public:
    // The file is made at `path` when the workbook is closed.
    explicit XlsxWorkbook(const std::string& path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    void AddPage(const AnalysedPage& page);
    // Writes the file. A document without tables gets one worksheet named
    // "no tables" that says so in its first cell, naming `documentName`.
    // Answers the reason of a failure, or "".
    std::string Close(const std::string& documentName);

private:
    lxw_format* NumberFormat(const std::string& format);

    lxw_workbook* workbook_;
    std::map<std::string, lxw_format*> formats_;
    int sheets_ = 0;
};

}  // namespace gridwise
