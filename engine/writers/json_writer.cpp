#include "json_writer.h"

#include <nlohmann/json.hpp>

#include "table_grid.h"

namespace gridwise {

namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

const char* KindName(TableKind kind)
{
    switch (kind) {
    case TableKind::kOpenSides: return "open sides";
    case TableKind::kWhiteSpace: return "white space";
    case TableKind::kRuled: break;
    }
    return "ruled";
}

// A box in page points from the top left corner: x from the page's left
// edge, y as the records measure it.
Json Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const AnalysedPage& page)
{
    return Json::array({int64_t(x1) - page.left, y1, int64_t(x2) - page.left, y2});
}

Json TableJson(const Table& table, const TableGrid& grid, const AnalysedPage& page)
{
    Json cells = Json::array();
    for (const GridCell& placed : grid.cells) {
        const Cell& cell = *placed.cell;
        cells.push_back({{"row", placed.row},
                         {"column", placed.column},
                         {"row_span", placed.rowSpan},
                         {"column_span", placed.columnSpan},
                         {"box", Box(cell.x1, cell.y1, cell.x2, cell.y2, page)},
                         {"text", placed.text}});
    }
    return {{"kind", KindName(KindOf(table))},
            {"bbox", Box(table.x1, table.y1, table.x2, table.y2, page)},
            {"rows", GridRows(grid)},
            {"cells", std::move(cells)}};
}

}  // namespace

std::string JsonDocumentStart(std::string_view pdfPath)
{
    return "{\"file\":" + Dump(std::string(pdfPath)) + ",\"pages\":[";
}

std::string JsonPage(const AnalysedPage& page, bool first)
{
    Json tables = Json::array();
    for (const PageBlock& block : page.blocks) {
        if (!block.table)
            continue;
        const TableGrid grid = GridOf(*block.table);
        if (HasText(grid))
            tables.push_back(TableJson(*block.table, grid, page));
    }
    const Json json = {{"number", page.number},
                       {"width", page.width},
                       {"height", page.height},
                       {"tables", std::move(tables)},
                       {"text", FreeTextLines(page)}};
    return (first ? "" : ",") + Dump(json);
}

std::string JsonDocumentEnd()
{
    return "]}\n";
}

}  // namespace gridwise
