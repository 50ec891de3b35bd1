/*
 * Classifies blocks that are not tables. RejectionOf runs fixed tests in order and returns the
 * first that fires. The order matters: the too-small test runs first, so every later test sees at
 * least one corridor. The text helpers judge single runs: bullets, numbered markers, trailing
 * colons, digits and word counts.
 */
#include "whitespace_rejection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "compare.h"
#include "run_text.h"
#include "whitespace_areas.h"
#include "whitespace_contents.h"
#include "whitespace_lines.h"

namespace gridwise {

namespace {

bool IsBullet(std::string_view text)
{
    // The whole run text must equal an entry, so "- item" is no bullet. The non-ASCII bullets are
    // compared as their UTF-8 bytes.
    static constexpr std::array<std::string_view, 14> kBullets = {
        "-", "*", "+", "o", "\u2022", "\u00b7", "\u2013", "\u2014", "\u25aa", "\u25e6", "\u25cf", "\u25cb", "\u25a0",
        "\u25ba"};
    return std::find(kBullets.begin(), kBullets.end(), text) != kBullets.end();
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNumbered(std::string_view text)
{
    // Example: "(iv)" becomes "iv)" and then "iv", which passes. "12345." leaves five characters
    // and fails, and a bare "." is too short.
    if (!text.empty() && text.front() == '(')
        text.remove_prefix(1);
    if (text.size() < 2 || (text.back() != '.' && text.back() != ')'))
        return false;
    text.remove_suffix(1);
    return text.size() <= 4 && std::all_of(text.begin(), text.end(), IsAsciiAlnum);
}

int64_t Width(int32_t a, int32_t b)
{
    return int64_t(b) - a;
}

// Whether every run left of the corridor passes the test (and some run
// lies there).
template <class Test>
bool LeftSideAll(const Block& block, const std::vector<TextLine>& lines, const Corridor& corridor, Test test)
{
    // The flag any stays false when no run lies left of the corridor, so an empty left side counts
    // as neither a list nor key-value lines.
    bool any = false;
    for (std::size_t k = block.first; k <= block.last; ++k)
        for (const TextRecord* run : lines[k].runs)
            if (LeftOfCorridor(*run, corridor)) {
                if (!test(TextOf(*run)))
                    return false;
                any = true;
            }
    return any;
}

bool EndsWithColon(std::string_view text)
{
    return !text.empty() && text.back() == ':';
}

bool HasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the runs right of the block's one corridor are mostly numbers.
bool NumericRightSide(const Block& block, const std::vector<TextLine>& lines)
{
    // This needs a corridor; RejectionOf only calls it after returning kTooSmall for an empty
    // list.
    const Corridor& corridor = block.corridors.front();
    int64_t runs = 0, numeric = 0;
    for (std::size_t k = block.first; k <= block.last; ++k)
        for (const TextRecord* run : lines[k].runs)
            if (RightOfCorridor(*run, corridor)) {
                ++runs;
                numeric += HasDigit(TextOf(*run));
            }
    // At least four fifths of the runs need a digit: 10 runs need 8. HasDigit is looser than
    // IsNumber, so "row 2" counts.
    return runs > 0 && numeric * 5 >= runs * kNumericFifths;
}

}  // namespace

// The words of a text: pieces between blanks that hold a letter or a
// digit (dot leaders are no words).
std::size_t WordCount(std::string_view text)
{
    std::size_t words = 0;
    bool inWord = false, counted = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Spaces and control bytes end a piece.
        if (byte <= 0x20) {
            inWord = false;
            continue;
        }
        // Each piece counts at most once, on its first letter, digit or non-ASCII byte. "...."
        // counts 0, "a.b" counts 1, and UTF-8 letters count through their bytes of 0x80 and above.
        if (!inWord)
            counted = false;
        inWord = true;
        if (!counted && (byte >= 0x80 || std::isalnum(byte))) {
            ++words;
            counted = true;
        }
    }
    return words;
}

namespace {

// Whether the block is prose set in columns: every column holds mostly
// wordy lines, or one does and every other column is filled in fewer than
// half the block's lines (notes in a margin beside a paragraph).
bool ProseColumns(const Block& block, const std::vector<TextLine>& lines)
{
    const std::size_t columns = block.corridors.size() + 1;
    std::vector<std::size_t> filled(columns), wordy(columns);
    for (std::size_t k = block.first; k <= block.last; ++k) {
        std::vector<std::size_t> words(columns);
        std::vector<bool> used(columns);
        for (const TextRecord* run : lines[k].runs) {
            std::size_t column = 0;
            // A run's column is the first corridor it lies left of, or the last column when it
            // lies left of none.
            while (column < block.corridors.size() && !LeftOfCorridor(*run, block.corridors[column]))
                ++column;
            words[column] += WordCount(TextOf(*run));
            used[column] = true;
        }
        for (std::size_t c = 0; c < columns; ++c) {
            filled[c] += used[c];
            wordy[c] += words[c] >= kWordyWords;
        }
    }
    const std::size_t count = block.last - block.first + 1;
    std::size_t proseColumns = 0, sparseColumns = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        // A column is prose when more than half of its filled lines are wordy. It is sparse when
        // it is filled in fewer than half of all lines. Example: 10 lines and 3 columns, with
        // column 0 wordy in 6 of 8, column 1 filled in 4, and column 2 filled in 9 but rarely
        // wordy, gives 1 + 1 < 3, so the block is not prose.
        proseColumns += wordy[c] * 2 > filled[c];
        sparseColumns += filled[c] * 2 < count;
    }
    return proseColumns == columns || (proseColumns >= 1 && proseColumns + sparseColumns >= columns);
}

}  // namespace

bool IsListMarker(std::string_view text)
{
    return IsBullet(text) || IsNumbered(text);
}

std::string_view RejectionReason(Rejection rejection)
{
    switch (rejection) {
    case Rejection::kNone:
        return {};
    case Rejection::kTooSmall:
        return "too small";
    case Rejection::kProse:
        return "prose";
    case Rejection::kTwoColumnText:
        return "two-column text";
    case Rejection::kList:
        return "list";
    case Rejection::kKeyValue:
        return "key-value lines";
    case Rejection::kContents:
        return "table of contents";
    case Rejection::kRunningHeader:
        return "running header";
    case Rejection::kNoColumns:
        return "no columns";
    }
    // This is reached only for a value outside the listed enumerators.
    return {};
}

Rejection RejectionOf(const Block& block, const std::vector<TextLine>& lines, const PageRecord& page)
{
    const std::size_t count = block.last - block.first + 1;
    const std::size_t bodyCount = block.last - block.bodyFirst + 1;
    // Bracketed blocks count only body lines, needing 2; other blocks need 3 lines in all.
    const bool small = block.bracketed ? bodyCount < 2 : count < 3;
    const bool single = block.corridors.size() == 1;
    // Short-circuiting keeps NumericRightSide from running on a block with no corridor.
    if (small || block.corridors.empty() || (!block.bracketed && single && !NumericRightSide(block, lines)))
        return Rejection::kTooSmall;

    const auto [left, right] = ExtentOfLines(lines, block.first, block.last);
    for (std::size_t k = block.first; k <= block.last; ++k) {
        const std::vector<TextRecord*>& runs = lines[k].runs;
        // The crossing flags are indexed from block.first. A lone run on a non-crossing line that
        // is wider than three fifths of the block's extent marks prose.
        if (runs.size() == 1 && !block.crossing[k - block.first] &&
            Width(runs.front()->x1, runs.front()->x2) * 5 > Width(left, right) * kProseFifths)
            return Rejection::kProse;
    }
    if (single) {
        const Corridor& corridor = block.corridors.front();
        // abs makes the width independent of the order of the box's edges. Both sides must exceed
        // a third of the page width.
        const int64_t third = std::abs(Width(page.boxLeft, page.boxRight)) / kColumnShareDivisor;
        if (Width(left, corridor.x1) > third && Width(corridor.x2, right) > third)
            return Rejection::kTwoColumnText;
    }
    if (ProseColumns(block, lines))
        return Rejection::kProse;
    if (ListsPageNumbers(block, lines))
        return Rejection::kContents;
    // The list and key-value tests apply only with a single corridor, where the left side is one
    // column.
    if (single) {
        const Corridor& corridor = block.corridors.front();
        if (LeftSideAll(block, lines, corridor, IsListMarker))
            return Rejection::kList;
        if (LeftSideAll(block, lines, corridor, EndsWithColon))
            return Rejection::kKeyValue;
    }

    // Text y runs down from the top of the page box.
    const int64_t height = std::abs(Width(page.boxBottom, page.boxTop));
    // Example: a page height of 800 gives a margin of 64. A block ending at or above y 64, or
    // starting at or below y 736, lies in a margin.
    const int64_t margin = height * kMarginPercent / 100;
    const bool inTopMargin = lines[block.last].bottom <= margin;
    const bool inBottomMargin = lines[block.first].top >= height - margin;
    // Only blocks of at most kRunningHeaderLines lines qualify, so a long table near the top
    // survives.
    if (count <= kRunningHeaderLines && (inTopMargin || inBottomMargin))
        return Rejection::kRunningHeader;
    return Rejection::kNone;
}

}  // namespace gridwise
