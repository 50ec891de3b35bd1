#include "table_writer.h"

#include <cctype>

#include "compare.h"
#include "run_text.h"
#include "text_measure.h"

namespace gridwise {

namespace {

// A cell starts a new row when its top lies more than this below the top
// of the cell before it.
constexpr int32_t kRowTolerance = 3;

// Runs this close across, on one line, touch.
constexpr int32_t kTouchingGap = 1;

// A character that is neither a blank nor ASCII punctuation (bytes of
// other characters count as letters).
bool IsWordByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte);
}

// Two touching runs of one line are pieces of one word when no blank
// meets and the characters that meet are not both punctuation (dot
// leaders stay apart).
bool PiecesOfOneWord(const TextRecord& left, std::string_view leftText, const TextRecord& right,
                     std::string_view rightText)
{
    const bool oneLine = left.y1 < right.y2 && right.y1 < left.y2;
    if (!oneLine || CompareTol(right.x1, left.x2, kTouchingGap) != 0 || leftText.empty() || rightText.empty())
        return false;
    const char last = leftText.back(), first = rightText.front();
    const bool blank = static_cast<unsigned char>(last) <= 0x20 || static_cast<unsigned char>(first) <= 0x20;
    return !blank && (IsWordByte(last) || IsWordByte(first));
}

}  // namespace

std::string CellText(const Cell& cell, bool gluesTouchingRuns)
{
    std::string text;
    for (std::size_t k = 0; k < cell.texts.size(); ++k) {
        const std::string_view run = TextOf(*cell.texts[k]);
        const bool glued =
            gluesTouchingRuns && k > 0 && PiecesOfOneWord(*cell.texts[k - 1], TextOf(*cell.texts[k - 1]), *cell.texts[k], run);
        if (k > 0 && !glued && !(EndsWithWide(text) && BeginsWithWide(run)))
            text += ' ';
        text += run;
    }
    return text;
}

std::string WriteTable(const Table& table, std::string_view delimiter)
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
        block += CellText(*cell, table.gluesTouchingRuns);
        previous = cell;
    }
    return block;
}

}  // namespace gridwise
