/*
 * Turns an analysed page's blocks, in page order, into the text file's items. Free text goes in as
 * it is or as quoted CSV lines. Tables go in as delimited rows, or as CSV rows laid out on their
 * grid.
 */
#include "text_lines.h"

#include "csv_fields.h"
#include "table_grid.h"
#include "table_writer.h"

namespace gridwise {

namespace {

std::string TableBlock(const Table& table, const TextLayout& layout)
{
    if (!layout.csv)
        return WriteTable(table, layout.delimiter);
    const TableGrid grid = GridOf(table);
    return HasText(grid) ? CsvRows(GridRows(grid), layout.delimiter) : std::string();
}

}  // namespace

void AppendTextLines(const AnalysedPage& page, const TextLayout& layout, std::vector<std::string>& items)
{
    for (const PageBlock& block : page.blocks) {
        if (!block.table) {
            if (!layout.tablesOnly && !block.freeText.empty())
                items.push_back(layout.csv ? CsvLines(block.freeText) : block.freeText);
            continue;
        }
        std::string rows = TableBlock(*block.table, layout);
        if (rows.empty())
            continue;
        // The check looks at the whole item list, so a table that opens a page is also separated
        // from the earlier page's last item.
        if (layout.tablesOnly && !items.empty())
            items.emplace_back();
        items.push_back(std::move(rows));
    }
}

}  // namespace gridwise
