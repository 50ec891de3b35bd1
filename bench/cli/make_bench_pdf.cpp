// Writes the document the whole-run benchmark converts: every page holds a
// heading, a paragraph and one ruled table of 20 rows by 6 columns.
//
//   make_bench_pdf OUT.pdf [PAGES]     (500 pages when PAGES is not given)
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "test_pdf.h"

namespace {

using gridwise::testpdf::Document;
using gridwise::testpdf::Font;
using gridwise::testpdf::Page;
using gridwise::testpdf::RuledTable;

// Counts the header row too: the data loop runs rows 1 to 19, so each table has 20 rows.
constexpr int kRows = 20;

const char* const kParagraph[] = {
    "Each line of the table below records one delivery: the order it belongs to, the",
    "supplier, the date it arrived, the units counted at the gate, the price per unit",
    "and the amount invoiced. Deliveries that were short or late are marked in the",
    "notes of the weekly summary, not here.",
};

// Splits cents into whole units and a zero-padded two-digit remainder: 12345 gives "123.45" and
// 105 gives "1.05".
std::string money(long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld.%02ld", cents / 100, cents % 100);
    return text;
}

RuledTable deliveryTable(int pageIndex) {
    static const char* const kSuppliers[] = {"Norder Steel", "Lakeside Tools", "Brandt & Co", "Vega Plastics",
                                             "Orchard Fasteners", "Kessel Rubber"};
    RuledTable table;
    // Placed below the heading at 750 and the four paragraph baselines 728, 716, 704 and 692.
    table.top = 660;
    table.left = 60;
    table.columnWidths = {60, 120, 80, 70, 70, 92};
    table.cells.push_back({"Order", "Supplier", "Arrived", "Units", "Price", "Amount"});
    // Values come from the page and row alone, so every run writes the same file: units fall in
    // 10..909, cents in 100..9099, and the order number 100000 + page*20 + row never repeats, e.g.
    // page 2 row 3 gives 100043. Dates are not zero-padded, as in 2024-3-4.
    for (int row = 1; row < kRows; ++row) {
        const int units = (pageIndex * 31 + row * 17) % 900 + 10;
        const long cents = (pageIndex * 7 + row * 53) % 9000 + 100;
        // units * cents is computed in long; the largest amount is 909 * 9099 = 8271091 cents.
        table.cells.push_back({std::to_string(100000 + pageIndex * kRows + row), kSuppliers[(pageIndex + row) % 6],
                               "2024-" + std::to_string(pageIndex % 12 + 1) + "-" + std::to_string(row + 1),
                               std::to_string(units), money(cents), money(units * cents)});
    }
    return table;
}

void addBenchPage(Document& document, int pageIndex) {
    Page& page = document.addPage();
    page.text(Font::kHelveticaBold, 14, 60, 750, "Deliveries, sheet " + std::to_string(pageIndex + 1));
    double baseline = 728;
    for (const char* line : kParagraph) {
        page.text(Font::kTimes, 10, 60, baseline, line);
        baseline -= 12;
    }
    page.ruledTable(deliveryTable(pageIndex));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_bench_pdf OUT.pdf [PAGES]\n";
        return 2;
    }
    // std::atoi gives 0 for text that is not a number, which the next check rejects with exit code
    // 2; text after leading digits is ignored, so "12x" gives 12.
    const int pages = argc == 3 ? std::atoi(argv[2]) : 500;
    if (pages <= 0) {
        std::cerr << "make_bench_pdf: PAGES must be a positive number\n";
        return 2;
    }
    // Exceptions from building pages or saving are reported with exit code 1, kept apart from the
    // usage errors' code 2; the file is saved only after every page is added.
    try {
        Document document;
        for (int p = 0; p < pages; ++p) addBenchPage(document, p);
        document.save(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make_bench_pdf: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
