/*
 * Runs the table detection for one page and frees the tables it builds. Paths become merged
 * vertical and horizontal lines, lines become tables, and tables get cells. Texts are then placed
 * into those cells, and tables laid out by white space are looked for if the options ask for them.
 */
#include "detect_tables.h"

#include "chart_grids.h"
#include "grid_cells.h"
#include "open_sides.h"
#include "ruling_lines.h"
#include "table_grouping.h"
#include "whitespace_tables.h"

namespace gridwise {

int DetectTables(PageRecord& page, const TableOptions& options, WhitespaceFindings* whitespace)
{
    // The lines move from these two lists into the tables.
    std::vector<RulingLine*> verticals;
    std::vector<RulingLine*> horizontals;
    SplitPaths(page.paths->items, verticals, horizontals);
    MergeVLines(verticals);
    MergeHLines(horizontals);
    BuildTables(page.tables->items, verticals, horizontals);
    if (options.openFrames)
        CloseOpenSides(page.tables->items);
    // Placing texts needs the cells, so this must come before PlaceTexts.
    const int tooLarge = BuildCells(page.tables->items);
    PlaceTexts(page.tables->items, page.texts->items);
    if (options.whitespaceTables) {
        DropChartGrids(page.tables->items, page.texts->items);
        FindWhitespaceTables(page, whitespace);
    }
    return tooLarge;
}

void ReleaseTables(std::vector<Table*>& tables)
{
    // A table owns its cells and lines, but not the texts its cells point to.
    for (Table* table : tables) {
        for (Cell* cell : table->cells)
            delete cell;
        for (RulingLine* line : table->verticals)
            delete line;
        for (RulingLine* line : table->horizontals)
            delete line;
        delete table;
    }
    tables.clear();
}

}  // namespace gridwise
