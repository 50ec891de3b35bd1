// Table detection, with any of its options, and the writers (text, CSV
// rows on the table's grid, the JSON page), on one page of ruling lines and text runs read from the
// input.
#include <vector>

#include "csv_fields.h"
#include "detect_tables.h"
#include "free_text_writer.h"
#include "json_writer.h"
#include "list_sort.h"
#include "record_input.h"
#include "table_grid.h"
#include "table_writer.h"

namespace {

using namespace gridwise;

constexpr int kMaxRecords = 4000;

// Tables are released first. Each text and path record is its own malloc block and is freed one by
// one, and each text record's string is freed with it.
void ReleasePage(GwTextList& texts, GwPathList& paths, GwTableList& tables)
{
    ReleaseTables(tables.items);
    for (TextRecord* text : texts.items)
        fuzz::FreeTextRecord(text);
    for (PathRecord* path : paths.items)
        std::free(path);
}

// Each detected table is written once, either as CSV rows of its grid or by WriteTable, and also
// becomes a block of the JSON page. The JSON page ends with one free-text block holding all the
// text runs.
void WriteEverything(const PageRecord& page, std::string_view delimiter, bool csvFields)
{
    AnalysedPage analysed;
    for (const Table* table : page.tables->items) {
        if (csvFields)
            CsvRows(GridRows(GridOf(*table)), delimiter);
        else
            WriteTable(*table, delimiter);
        analysed.blocks.push_back({{}, table});
    }
    const std::vector<TextRecord*>& texts = page.texts->items;
    // The range is 0 to size minus 1, so a page with no text runs passes 0 to -1.
    analysed.blocks.push_back({WriteFreeText(texts, 0, int(texts.size()) - 1), nullptr});
    JsonPage(analysed, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    GwTextList texts;
    GwPathList paths;
    GwImageList images;
    GwTableList tables;
    PageRecord page{};
    page.texts = &texts;
    page.paths = &paths;
    page.images = &images;
    page.tables = &tables;

    // The delimiter is up to 4 bytes of any value and may be empty.
    const std::string delimiter = in.ConsumeRandomLengthString(4);
    const TableOptions options{in.ConsumeBool(), in.ConsumeBool()};
    const bool csvFields = in.ConsumeBool();
    // At most kMaxRecords records are read. Each one is a path or a text run on page 0, chosen by
    // one input bit.
    for (int n = 0; n < kMaxRecords && in.remaining_bytes() > 0; ++n) {
        if (in.ConsumeBool())
            paths.items.push_back(fuzz::NewPathRecord(in, 0));
        else
            texts.items.push_back(fuzz::NewTextRecord(in, 0));
    }
    SortList(texts.items, CompareTextPos);
    DetectTables(page, options);
    WriteEverything(page, delimiter, csvFields);
    ReleasePage(texts, paths, tables);
    return 0;
}
