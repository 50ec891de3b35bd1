/*
 * Tests finding table rules in scans and painting them out. rulesOf derives, in points from the
 * page's top, the rules a RuledTable is drawn with; findRules must find exactly that many segments
 * on a scan and match each within a point. Pages of text alone must give no segments. cleanScan
 * must leave no dark pixel along the rules on white and on grey paper, paint them in the paper's
 * tone and keep most of the text's ink.
 */
#include "rule_finding.h"

#include <algorithm>
#include <cmath>

#include "dark_pixels.h"
#include "rule_masking.h"
#include "scan_fixture.h"
#include "scan_reading.h"

namespace ocr_test {
namespace {

using gridwise::testpdf::Document;
using gridwise::testpdf::RuledTable;
using gridwise::testpdf::ScanFlaws;
using pdfhost::ocr::RuleSegment;

// A rule in points, measured down from the page's top.
struct PointRule {
    bool horizontal;
    // from and to span the rule along its length; at is its position across it.
    double from, to, at;
};

// The rules the writer draws for `table`: one per row edge across the table,
// one per column edge down it.
std::vector<PointRule> rulesOf(const RuledTable& table, double pageHeight) {
    // Gives rows + 1 horizontal and columns + 1 vertical rules: partsTable's 3 rows and 3 columns
    // give 8, horizontals at 30, 50, 70 and 90 and verticals at 40, 180, 260 and 350, each
    // spanning 30 to 90.
    std::vector<PointRule> rules;
    double width = 0;
    for (const double w : table.columnWidths) width += w;
    const double height = table.rowHeight * static_cast<double>(table.cells.size());
    for (size_t row = 0; row <= table.cells.size(); ++row)
        rules.push_back({true, table.left, table.left + width, pageHeight - table.top + table.rowHeight * row});
    double x = table.left;
    for (size_t column = 0; column <= table.columnWidths.size(); ++column) {
        rules.push_back({false, pageHeight - table.top, pageHeight - table.top + height, x});
        if (column < table.columnWidths.size()) x += table.columnWidths[column];
    }
    return rules;
}

PointRule inPoints(const RuleSegment& rule, double dpi) {
    // Pixels become points at 72 per inch: at 300 dpi, 125 pixels are 30 points.
    const double scale = 72 / dpi;
    return {rule.horizontal, rule.from * scale, rule.to * scale, rule.at * scale};
}

// Small pages keep the tests quick.
constexpr double kPageWidth = 400;
constexpr double kPageHeight = 120;

RuledTable partsTable(double lineWidth) {
    RuledTable table;
    table.left = 40;
    // The table's top edge sits 30 points below the page's top, and its 310-point width fits the
    // 400-point page.
    table.top = kPageHeight - 30;
    table.columnWidths = {140, 80, 90};
    table.rowHeight = 20;
    table.lineWidth = lineWidth;
    table.cells = {{"Part", "Qty", "Price"}, {"Hex bolt M8", "481", "3607.50"}, {"Washer", "12", "0.40"}};
    return table;
}

TEST_F(ScanTest, RulesAreFoundWithinAPointOfWhereTheyAreDrawn) {
    const struct {
        const char* name;
        int dpi;
        double lineWidth;
        ScanFlaws flaws;
    } cases[] = {
        {"clean at 300 dpi", 300, 0.5, {}},
        {"thick rules at 300 dpi", 300, 2, {}},
        {"blurred, noised and compressed at 200 dpi", 200, 0.5, {0, 1, 10, 50, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RuledTable table = partsTable(c.lineWidth);
        Document document;
        document.addPage(kPageWidth, kPageHeight).ruledTable(table);
        const pdfhost::ocr::GreyImage scan = scanOf(document, c.dpi, c.flaws);
        const pdfhost::ocr::FoundRules found =
            pdfhost::ocr::findRules(scan, pdfhost::ocr::otsuThreshold(scan), c.dpi);
        const std::vector<PointRule> expected = rulesOf(table, kPageHeight);
        // Asserted first, so a missing or extra segment stops the case before matching.
        ASSERT_EQ(found.segments.size(), expected.size());
        for (const PointRule& rule : expected) {
            const auto match = std::find_if(found.segments.begin(), found.segments.end(), [&](const RuleSegment& s) {
                const PointRule p = inPoints(s, c.dpi);
                // The ends may stray by one point plus the line width, so a 2-point rule gets 3
                // points of slack; its position across must be within one point.
                return p.horizontal == rule.horizontal && std::abs(p.at - rule.at) <= 1 &&
                       std::abs(p.from - rule.from) <= 1 + c.lineWidth && std::abs(p.to - rule.to) <= 1 + c.lineWidth;
            });
            EXPECT_NE(match, found.segments.end()) << (rule.horizontal ? "horizontal" : "vertical") << " rule at "
                                                   << rule.at << " from " << rule.from << " to " << rule.to;
        }
    }
}

// Rows of letters full of upright strokes in two fonts; any segment found is reported as a
// failure.
TEST_F(ScanTest, TextMakesNoRules) {
    Document document;
    auto& page = document.addPage(kPageWidth, kPageHeight);
    for (int line = 0; line < 8; ++line)
        page.text(line % 2 ? gridwise::testpdf::Font::kTimes : gridwise::testpdf::Font::kHelveticaBold, 10, 20,
                  100 - 12 * line, "mmmm nnnn uuuu wwww iiii llll 1111 MMMM WWWW Hmmm ZZZZ");
    const pdfhost::ocr::GreyImage scan = scanOf(document, 300);
    for (const RuleSegment& rule : pdfhost::ocr::findRules(scan, pdfhost::ocr::otsuThreshold(scan), 300).segments)
        ADD_FAILURE() << (rule.horizontal ? "horizontal" : "vertical") << " rule at " << rule.at << " from "
                      << rule.from << " to " << rule.to << ", " << rule.thickness << " thick";
}

// After cleaning, no dark pixel is left on the rules' lines, and the cell
// texts keep their ink.
TEST_F(ScanTest, RulesArePaintedOutWithThePapersToneAndTheTextStays) {
    const RuledTable table = partsTable(0.5);
    Document document;
    document.addPage(kPageWidth, kPageHeight).ruledTable(table);
    const double dpi = 300;
    for (const int paper : {255, 225}) {
        SCOPED_TRACE("paper " + std::to_string(paper));
        pdfhost::ocr::GreyImage scan = scanOf(document, static_cast<int>(dpi));
        // Grey paper: every tone scaled into 0..paper.
        for (uint8_t& tone : scan.pixels) tone = static_cast<uint8_t>(tone * paper / 255);
        const pdfhost::ocr::CleanScan clean = pdfhost::ocr::cleanScan(scan, dpi);
        EXPECT_NEAR(clean.skew, 0, 0.05);
        for (const PointRule& rule : rulesOf(table, kPageHeight)) {
            // Along the middle of the rule, away from where text could touch it.
            const int at = static_cast<int>(std::lround(rule.at * dpi / 72));
            const int from = static_cast<int>(std::lround((rule.from + 4) * dpi / 72));
            const int to = static_cast<int>(std::lround((rule.to - 4) * dpi / 72));
            int darkLeft = 0;
            for (int i = from; i < to; ++i)
                darkLeft += (rule.horizontal ? clean.image.at(i, at) : clean.image.at(at, i)) < paper - 40;
            EXPECT_EQ(darkLeft, 0) << "rule at " << rule.at;
            const uint8_t painted = rule.horizontal ? clean.image.at((from + to) / 2, at) : clean.image.at(at, (from + to) / 2);
            // The rule's middle must be painted within 3 of the paper's own tone, not plain white.
            EXPECT_NEAR(painted, paper, 3);
        }
        // Ink is counted as pixels darker than half the paper's tone, before and after cleaning.
        long inkBefore = 0, inkAfter = 0;
        for (size_t i = 0; i < scan.pixels.size(); ++i) {
            inkBefore += scan.pixels[i] < paper / 2;
            inkAfter += clean.image.pixels[i] < paper / 2;
        }
        // The rules were about half the ink of this table; the text's stays.
        EXPECT_GT(inkAfter, inkBefore / 4);
        EXPECT_LT(inkAfter, inkBefore);
    }
}

}  // namespace
}  // namespace ocr_test
