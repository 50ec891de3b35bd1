// The JSON document of analysed pages, as exact text.
#include <memory>

#include <gtest/gtest.h>

#include "json_writer.h"
#include "test_page.h"

namespace gridwise {
namespace {

// The page's fourth value, 10, is subtracted from x only: the table's 110 to 210 is written as
// bbox 100 to 200, cells likewise, while y stays 200 to 220. Quotes are escaped and the bad byte
// is replaced, as the expected text shows.
TEST(JsonWriter, PagesMakeOneLineWithBoxesFromThePagesTopLeft)
{
    test::TestPage records;
    // A table of one row: a cell with a quote and a bad byte, an empty cell.
    Cell first{110, 200, 160, 220, {records.AddText("say \"hi\" \xff", {112, 202, 150, 212})}};
    Cell second{160, 200, 210, 220, {}};
    Table table;
    table.x1 = 110, table.y1 = 200, table.x2 = 210, table.y2 = 220;
    table.cells = {&first, &second};
    Table empty;  // without text: not written

    AnalysedPage page{2, 300, 400, 10, {}};
    // Text blocks are split at \r\n into the page's "text" list with leading blanks kept; table
    // blocks carry no text, and a table with no cells is left out.
    page.blocks = {{" Title\r\n  line two\r\n", nullptr}, {{}, &table}, {{}, &empty}, {"Tail\r\n", nullptr}};
    AnalysedPage blank{3, 300, 400, 0, {}};

    // The flag is true only for the first page written, and the expected text shows a single comma
    // between the two page entries.
    const std::string json = JsonDocumentStart("/in/a \"b\".pdf") + JsonPage(page, true) + JsonPage(blank, false) +
                             JsonDocumentEnd();
    EXPECT_EQ(json,
              "{\"file\":\"/in/a \\\"b\\\".pdf\",\"pages\":["
              "{\"number\":2,\"width\":300,\"height\":400,\"tables\":["
              "{\"kind\":\"ruled\",\"bbox\":[100,200,200,220],\"rows\":[[\"say \\\"hi\\\" \xef\xbf\xbd\",\"\"]],"
              "\"cells\":[{\"row\":0,\"column\":0,\"row_span\":1,\"column_span\":1,\"box\":[100,200,150,220],"
              "\"text\":\"say \\\"hi\\\" \xef\xbf\xbd\"},"
              "{\"row\":0,\"column\":1,\"row_span\":1,\"column_span\":1,\"box\":[150,200,200,220],\"text\":\"\"}]}],"
              "\"text\":[\" Title\",\"  line two\",\"Tail\"]},"
              "{\"number\":3,\"width\":300,\"height\":400,\"tables\":[],\"text\":[]}]}\n");
}

TEST(JsonWriter, ADocumentWithoutPagesHasAnEmptyList)
{
    // With no page written, the start and end alone give an empty list.
    EXPECT_EQ(JsonDocumentStart("x.pdf") + JsonDocumentEnd(), "{\"file\":\"x.pdf\",\"pages\":[]}\n");
}

}  // namespace
}  // namespace gridwise
