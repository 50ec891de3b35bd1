// Writes scanned test pages of ruled tables with known cells, for scoring
// how well scans are read (score.py): for each page SEED, FOLDER/scan-SEED.pdf
// (one image a page) and FOLDER/scan-SEED.tsv (the table's rows, cells
// joined by tabs). Fonts, sizes, column counts, texts, turn, blur, noise and
// compression vary with the seed.
//
//   make_scans FOLDER clean|spoiled FIRST_SEED COUNT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "test_scan.h"

namespace {

using namespace gridwise::testpdf;

// Chooses the text by column modulo 4, so a fifth column repeats the first kind: a part number
// P-1000..P-9999, a word optionally followed by a maker, an integer 0..4999, or a price
// 0.00..8999.99. Every draw comes from the caller's generator, so the seed fixes the texts.
std::string cellText(std::mt19937& random, size_t column) {
    static const std::vector<std::string> words = {"Bolt", "Nut", "Washer", "Hinge", "Bracket", "Screw", "Rivet",
                                                   "Spring", "Clamp", "Gasket", "Valve", "Pipe", "Flange", "Seal"};
    static const std::vector<std::string> makers = {"steel", "brass", "M8", "M10", "zinc", "large", "small"};
    std::uniform_int_distribution<int> pick(0, 1000000);
    switch (column % 4) {
    case 0: return "P-" + std::to_string(1000 + pick(random) % 9000);
    case 1: return words[pick(random) % words.size()] + (pick(random) % 2 ? " " + makers[pick(random) % makers.size()] : "");
    case 2: return std::to_string(pick(random) % 5000);
    default: {
        char value[32];
        std::snprintf(value, sizeof value, "%d.%02d", pick(random) % 9000, pick(random) % 100);
        return value;
    }
    }
}

// Keeps the drawn document together with the cells it holds, which main writes out as the expected
// answer.
struct TablePage {
    Document document;
    std::vector<std::vector<std::string>> cells;
};

// The font comes from seed % 4 directly and the rest from a generator seeded with the seed: size
// 9..12 with rows twice as tall, 3..5 columns and 8..17 rows, all of them data with no header.
// Only column 1 is 150 wide and the others 85, so five columns span 490 from left 60.
TablePage tablePage(uint32_t seed) {
    std::mt19937 random(seed);
    const Font fonts[] = {Font::kHelvetica, Font::kTimes, Font::kCourier, Font::kHelveticaBold};
    RuledTable table;
    table.font = fonts[seed % 4];
    table.fontSize = 9 + static_cast<double>(random() % 4);
    table.rowHeight = table.fontSize * 2;
    table.left = 60;
    table.top = 720;
    const size_t columns = 3 + random() % 3;
    for (size_t c = 0; c < columns; ++c) table.columnWidths.push_back(c % 4 == 1 ? 150 : 85);
    const size_t rows = 8 + random() % 10;
    for (size_t r = 0; r < rows; ++r) {
        std::vector<std::string> row;
        for (size_t c = 0; c < columns; ++c) row.push_back(cellText(random, c));
        table.cells.push_back(row);
    }
    TablePage page;
    page.document.addPage().ruledTable(table);
    page.cells = table.cells;
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: make_scans FOLDER clean|spoiled FIRST_SEED COUNT\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Any word other than "spoiled" gives clean scans with default flaws.
    const bool spoiled = std::string(argv[2]) == "spoiled";
    const uint32_t first = static_cast<uint32_t>(std::stoul(argv[3]));
    const uint32_t count = static_cast<uint32_t>(std::stoul(argv[4]));
    for (uint32_t seed = first; seed < first + count; ++seed) {
        // The flaws have a generator of their own, seeded with seed * 7919, so spoiling a page
        // never changes its table, which tablePage draws from the plain seed.
        std::mt19937 random(seed * 7919u);
        ScanFlaws flaws;
        if (spoiled) {
            // The turn's size is 0.3..1.0 with a random sign; the following values are 1, then
            // 4..11, then 45..74, then the seed.
            const double turn = 0.3 + std::uniform_real_distribution<double>(0, 0.7)(random);
            flaws = {random() % 2 ? turn : -turn, 1, 4 + static_cast<double>(random() % 8),
                     45 + static_cast<int>(random() % 30), seed};
        }
        const TablePage page = tablePage(seed);
        const std::string name = "scan-" + std::to_string(seed);
        // Spoiled pages are scanned at 200 and clean ones at 300.
        scanned(page.document, spoiled ? 200 : 300, flaws, folder.string()).save((folder / (name + ".pdf")).string());
        // Binary mode keeps each row ending in a bare "\n"; cells are joined by tabs, with none
        // before the first.
        std::ofstream rows(folder / (name + ".tsv"), std::ios::binary);
        for (const std::vector<std::string>& row : page.cells) {
            for (size_t c = 0; c < row.size(); ++c) rows << (c ? "\t" : "") << row[c];
            rows << "\n";
        }
    }
    return 0;
}
