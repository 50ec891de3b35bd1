#include "table_writer.h"

#include "compare.h"
#include "csv_fields.h"
#include "run_text.h"
#include "text_measure.h"

namespace gridwise {

namespace {

// A cell starts a new row when its top lies more than this below the top
// of the cell before it.
constexpr int32_t kRowTolerance = 3;

// The cell's runs joined by blanks; two wide characters meeting across
// runs are joined without one.
std::string CellText(const Cell& cell)
{
    std::string text;
    for (std::size_t k = 0; k < cell.texts.size(); ++k) {
        const std::string_view run = TextOf(*cell.texts[k]);
        if (k > 0 && !(EndsWithWide(text) && BeginsWithWide(run)))
            text += ' ';
        text += run;
    }
    return text;
}

}  // namespace

std::string WriteTable(const Table& table, std::string_view delimiter, bool csvFields)
{
    std::string block;
    if (table.cells.empty())
        return block;
    const Cell* previous = table.cells.front();
    for (const Cell* cell : table.cells) {
        const bool startsRow = block.empty() || CompareTol(cell->y1, previous->y1, kRowTolerance) == 1;
        if (startsRow && !block.empty())
            block += "\r\n";
        if (!startsRow)
            block += delimiter;
        block += csvFields ? CsvField(CellText(*cell), delimiter) : CellText(*cell);
        previous = cell;
    }
    return block;
}

}  // namespace gridwise
