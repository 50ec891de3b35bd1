#include "json_writer.h"

#include <nlohmann/json.hpp>

#include "table_grid.h"

namespace gridwise {

namespace {

using Json = nlohmann::json;

// Appends JSON to a text: the structure as it goes, every string escaped
// by the JSON library's own serializer (bytes that are not UTF-8 become
// U+FFFD). Pages hold tens of thousands of cells, so no document tree is
// built: one string value is reused for every string written.
class JsonText {
public:
    explicit JsonText(std::string& out)
        : out_(out), serializer_(nlohmann::detail::output_adapter<char>(out), ' ', Json::error_handler_t::replace)
    {
    }

    JsonText& operator<<(std::string_view structure)
    {
        out_ += structure;
        return *this;
    }
    JsonText& operator<<(int64_t number)
    {
        out_ += std::to_string(number);
        return *this;
    }
    void String(std::string_view text)
    {
        string_.get_ref<Json::string_t&>().assign(text);
        serializer_.dump(string_, false, false, 0);
    }
    // The texts as a JSON list of strings.
    void Strings(const std::vector<std::string>& texts)
    {
        *this << "[";
        for (std::size_t k = 0; k < texts.size(); ++k) {
            *this << (k > 0 ? "," : "");
            String(texts[k]);
        }
        *this << "]";
    }
    // A box in page points from the top left corner: x from the page's left
    // edge, y as the records measure it.
    void Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const AnalysedPage& page)
    {
        *this << "[" << int64_t(x1) - page.left << "," << y1 << "," << int64_t(x2) - page.left << "," << y2 << "]";
    }

private:
    std::string& out_;
    nlohmann::detail::serializer<Json> serializer_;
    Json string_ = Json::string_t();
};

const char* KindName(TableKind kind)
{
    switch (kind) {
    case TableKind::kOpenSides: return "open sides";
    case TableKind::kWhiteSpace: return "white space";
    case TableKind::kRuled: break;
    }
    return "ruled";
}

void WriteCell(JsonText& json, const GridCell& placed, const AnalysedPage& page)
{
    const Cell& cell = *placed.cell;
    json << "{\"row\":" << int64_t(placed.row) << ",\"column\":" << int64_t(placed.column)
         << ",\"row_span\":" << int64_t(placed.rowSpan) << ",\"column_span\":" << int64_t(placed.columnSpan)
         << ",\"box\":";
    json.Box(cell.x1, cell.y1, cell.x2, cell.y2, page);
    json << ",\"text\":";
    json.String(placed.text);
    json << "}";
}

void WriteTable(JsonText& json, const Table& table, const TableGrid& grid, const AnalysedPage& page)
{
    json << "{\"kind\":";
    json.String(KindName(KindOf(table)));
    json << ",\"bbox\":";
    json.Box(table.x1, table.y1, table.x2, table.y2, page);
    json << ",\"rows\":[";
    const std::vector<std::vector<std::string>> rows = GridRows(grid);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        json << (r > 0 ? "," : "");
        json.Strings(rows[r]);
    }
    json << "],\"cells\":[";
    for (std::size_t k = 0; k < grid.cells.size(); ++k) {
        json << (k > 0 ? "," : "");
        WriteCell(json, grid.cells[k], page);
    }
    json << "]}";
}

}  // namespace

std::string JsonDocumentStart(std::string_view pdfPath)
{
    std::string out;
    JsonText json(out);
    json << "{\"file\":";
    json.String(pdfPath);
    json << ",\"pages\":[";
    return out;
}

std::string JsonPage(const AnalysedPage& page, bool first)
{
    std::string out;
    JsonText json(out);
    json << (first ? "" : ",") << "{\"number\":" << page.number << ",\"width\":" << page.width
         << ",\"height\":" << page.height << ",\"tables\":[";
    bool firstTable = true;
    for (const PageBlock& block : page.blocks) {
        if (!block.table)
            continue;
        const TableGrid grid = GridOf(*block.table);
        if (!HasText(grid))
            continue;
        json << (firstTable ? "" : ",");
        WriteTable(json, *block.table, grid, page);
        firstTable = false;
    }
    json << "],\"text\":";
    json.Strings(FreeTextLines(page));
    json << "}";
    return out;
}

std::string JsonDocumentEnd()
{
    return "]}\n";
}

}  // namespace gridwise
