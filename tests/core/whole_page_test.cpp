/*
 * Builds one synthetic page, sorts its text runs, detects tables, and checks each stage against
 * exact values. The values checked are the reading order, the cell boxes of both tables, where
 * each run lies against each table, and the bytes the free-text and table writers give. The sort
 * must come before detection and before the writer ranges, since every index used later refers to
 * the sorted list. The final string joins the writer outputs in page order, each followed by CRLF.
 */
#include <gtest/gtest.h>

#include "detect_tables.h"
#include "free_text_writer.h"
#include "list_sort.h"
#include "table_writer.h"
#include "test_page.h"

namespace gridwise {
namespace {

using test::Box;

// A page with a heading, a rule under it, a 2 x 2 table drawn as a box with
// inner rules, a note, a 3-column table of thin lines whose first cell
// spans both rows, and a closing line. Runs are handed over out of order.
void FillTwoTablePage(test::TestPage& page)
{
    // A 200 x 60 box crossed by rules at x 171–173 and y 129–131. The expected cells sit 2 units
    // inside the box and meet at the rules' centres, e.g. columns 74–172 and 172–270.
    page.AddPath({72, 100, 272, 160});
    page.AddPath({171, 100, 173, 160});
    page.AddPath({72, 129, 272, 131});
    page.AddPath({72, 76, 200, 77});
    page.AddPath({0, 0, 600, 800}, 0);
    // The middle row rule starts at x 150, not 72, so the first column's cell runs unbroken from
    // 220 to 280 and the table has five cells rather than six.
    for (int32_t x : {72, 150, 230, 310})
        page.AddPath({x, 220, x + 1, 281});
    page.AddPath({72, 220, 311, 221});
    page.AddPath({150, 250, 311, 251});
    page.AddPath({72, 280, 311, 281});

    page.AddText("of page", {100, 300, 130, 310});
    page.AddText("End", {72, 300, 90, 310});
    page.AddText("Total", {80, 262, 110, 272});
    page.AddText("9", {240, 258, 250, 268});
    page.AddText("7", {160, 258, 170, 268});
    page.AddText("Region", {80, 245, 120, 255});
    page.AddText("上海", {240, 228, 260, 238});
    page.AddText("北京", {160, 228, 180, 238});
    page.AddText("see below", {130, 180, 170, 190});
    page.AddText("Notes:", {72, 180, 100, 190});
    page.AddText("12", {180, 140, 190, 150});
    page.AddText("Apples", {80, 140, 110, 150});
    page.AddText("Qty", {180, 110, 200, 120});
    page.AddText("Item", {80, 110, 100, 120});
    page.AddText("Prepared by staff", {72, 64, 160, 74});
    page.AddText("report", {124, 50, 160, 60});
    page.AddText("Quarterly", {72, 50, 120, 60});
}

TEST(WholePage, DetectionAndBothWritersGiveTheExactBytes)
{
    test::TestPage page;
    FillTwoTablePage(page);
    // The expected order is by top edge, then left edge: "7" and "9" (top 258) come before "Total"
    // (top 262).
    SortList(page.Texts(), CompareTextPos);
    ASSERT_EQ(DetectTables(page.Record()), 0);

    std::vector<std::string> order;
    for (const TextRecord* text : page.Texts())
        order.push_back(text->text);
    EXPECT_EQ(order, (std::vector<std::string>{"Quarterly", "report", "Prepared by staff", "Item", "Qty", "Apples",
                                               "12", "Notes:", "see below", "北京", "上海", "Region", "7", "9",
                                               "Total", "End", "of page"}));

    const auto& tables = page.Tables();
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_TRUE(tables[0]->cells.empty()) << "the rule under the heading";
    const Table& first = *tables[1];
    const Table& second = *tables[2];
    EXPECT_EQ(test::Boxes(first.cells),
              (std::vector<Box>{{74, 102, 172, 130}, {172, 102, 270, 130}, {74, 130, 172, 158}, {172, 130, 270, 158}}));
    EXPECT_EQ(test::Boxes(second.cells), (std::vector<Box>{{72, 220, 150, 280},
                                                           {150, 220, 230, 250},
                                                           {230, 220, 310, 250},
                                                           {150, 250, 230, 280},
                                                           {230, 250, 310, 280}}));

    // Where each run lies against the two tables: the page driver's walk
    // splits the text by these codes.
    const std::vector<int> againstFirst = {-2, -2, -2, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    // -2 marks runs before the table in sorted order, 0 runs inside it, 2 runs after it. "Notes:"
    // (index 7) is after the first table and before the second.
    const std::vector<int> againstSecond = {-2, -2, -2, -2, -2, -2, -2, -2, -2, 0, 0, 0, 0, 0, 0, 2, 2};
    for (std::size_t k = 0; k < page.Texts().size(); ++k) {
        EXPECT_EQ(TextVsTable(*page.Texts()[k], first), againstFirst[k]) << order[k];
        EXPECT_EQ(TextVsTable(*page.Texts()[k], second), againstSecond[k]) << order[k];
    }

    std::string file;
    // Ranges are inclusive sorted indexes: 0–2 is the heading, 7–8 the note and 15–16 the closing
    // line, leaving 3–6 and 9–14 to the two tables.
    for (const std::string& item :
         {WriteFreeText(page.Texts(), 0, 2), WriteTable(first, "\t"), WriteFreeText(page.Texts(), 7, 8),
          WriteTable(second, "\t"), WriteFreeText(page.Texts(), 15, 16)})
        file += item + "\r\n";
    const std::string indent(16, ' ');
    // Wider gaps between runs give more spaces: 4 units give one ("Quarterly report"), 10 give two
    // ("End  of page"), 30 give five. The spanning cell's two runs share the first row, joined by
    // a space.
    EXPECT_EQ(file, indent + " Quarterly report\r\n" +
                        indent + " Prepared by staff\r\n"
                                 "\r\n"
                                 "Item\tQty\r\n"
                                 "Apples\t12\r\n" +
                        indent + " Notes:     see below\r\n"
                                 "\r\n"
                                 "Region Total\t北京\t上海\r\n"
                                 "7\t9\r\n" +
                        indent + " End  of page\r\n"
                                 "\r\n");
}

}  // namespace
}  // namespace gridwise
