/*
 * Writes the tables of analysed pages into an xlsx file through libxlsxwriter. Each AddPage keeps
 * the page's table grids that have text, reads one number style from all of their texts and writes
 * one worksheet per grid. Close then writes the file. Number formats are cached in formats_ by
 * format string and reused across pages. Once workbook_ is null, either because it could not be
 * made or because it was closed, AddPage does nothing.
 */
#include "xlsx_writer.h"

#include <xlsxwriter.h>

#include "cell_number.h"
#include "table_grid.h"
#include "text_measure.h"

namespace gridwise {

namespace {

// The texts of the page's tables, from which the page's number style is told.
std::vector<std::string> TableTexts(const std::vector<TableGrid>& grids)
{
    // All cells of all grids go into one list, so a page's tables share one number style rather
    // than each table being judged alone.
    std::vector<std::string> texts;
    for (const TableGrid& grid : grids)
        for (const GridCell& cell : grid.cells)
            texts.push_back(cell.text);
    return texts;
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(const std::string& path) : workbook_(workbook_new(path.c_str())) {}

XlsxWorkbook::~XlsxWorkbook()
{
    // A workbook never closed is freed without writing its file.
    if (workbook_)
        lxw_workbook_free(workbook_);
}

lxw_format* XlsxWorkbook::NumberFormat(const std::string& format)
{
    // emplace leaves an existing entry alone, so a format string seen before returns its stored
    // format. Only a new string gets a format added to the workbook.
    const auto [it, added] = formats_.emplace(format, nullptr);
    if (added) {
        it->second = workbook_add_format(workbook_);
        format_set_num_format(it->second, format.c_str());
    }
    return it->second;
}

void XlsxWorkbook::AddPage(const AnalysedPage& page)
{
    if (!workbook_)
        return;
    std::vector<TableGrid> grids;
    for (const PageBlock& block : page.blocks)
        if (block.table)
            if (TableGrid grid = GridOf(*block.table); HasText(grid))
                grids.push_back(std::move(grid));
    const NumberStyle style = StyleOf(TableTexts(grids));
    for (std::size_t t = 0; t < grids.size(); ++t) {
        std::string name = "p";
        // Tables are counted from 1 within each page, so the second table of page 3 is named "p3
        // t2".
        name.append(std::to_string(page.number)).append(" t").append(std::to_string(t + 1));
        lxw_worksheet* sheet = workbook_add_worksheet(workbook_, name.c_str());
        if (!sheet)
            continue;
        ++sheets_;
        for (const GridCell& cell : grids[t].cells) {
            // Past a worksheet's last row or column nothing can be written.
            if (cell.row + cell.rowSpan > LXW_ROW_MAX || cell.column + cell.columnSpan > LXW_COL_MAX)
                continue;
            const auto row = lxw_row_t(cell.row);
            const auto column = lxw_col_t(cell.column);
            // The merged range runs from the cell's first row and column to its last: a cell at
            // row 2 with rowSpan 3 covers rows 2 to 4. The value is written afterwards into the
            // range's top-left cell.
            if (cell.rowSpan > 1 || cell.columnSpan > 1)
                worksheet_merge_range(sheet, row, column, lxw_row_t(cell.row + cell.rowSpan - 1),
                                      lxw_col_t(cell.column + cell.columnSpan - 1), "", nullptr);
            if (cell.text.empty())
                continue;
            if (const std::optional<CellNumber> number = ReadNumber(cell.text, style))
                worksheet_write_number(sheet, row, column, number->value, NumberFormat(number->format));
            else
                worksheet_write_string(sheet, row, column, WellFormedUtf8(cell.text).c_str(), nullptr);
        }
    }
}

std::string XlsxWorkbook::Close(const std::string& documentName)
{
    if (!workbook_)
        return "cannot make a workbook";
    if (sheets_ == 0) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook_, "no tables");
        std::string note = "No table found in ";
        note.append(WellFormedUtf8(documentName));
        if (sheet)
            worksheet_write_string(sheet, 0, 0, note.c_str(), nullptr);
    }
    const lxw_error error = workbook_close(workbook_);
    workbook_ = nullptr;  // closing frees it, written or not
    return error == LXW_NO_ERROR ? std::string() : lxw_strerror(error);
}

}  // namespace gridwise
