/*
 * Takes candidate runs apart where fixed-width text hides columns, leader dots or rules drawn with
 * characters. Read turns a run into one character per code point and spreads the run's width
 * evenly over them, so a character index maps to an x by X. Only runs that have a rule, an inner
 * gap or leaders are kept in the `read` map, and WhiteOfLines gathers each line's white space from
 * them and from the gaps between runs. An inner gap is cut only when enough neighbouring lines
 * leave white over it, while leaders are always cut. The pieces are owned by `cut.pieces` until
 * GivePiecesToTables moves them into the tables whose cells hold them.
 */
#include "whitespace_run_pieces.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "compare.h"
#include "run_text.h"
#include "whitespace_candidates.h"

namespace gridwise {

namespace {

// Characters [first, last) of a run.
struct Span {
    std::size_t first, last;
};

// An x-interval of white space in a line.
struct White {
    double x1, x2;
};

// A run read character by character: ASCII characters as they are, every
// other character as kOther.
struct RunChars {
    // Every non-ASCII character becomes this one value, so it counts as a single character and is
    // never taken for a blank, dot or rule character.
    static constexpr char kOther = '\x7f';
    std::vector<char> chars;
    // Holds one entry more than `chars`, so `offsets[last]` stays valid for a piece that ends at
    // the run's last character.
    std::vector<std::size_t> offsets;  // byte offset of each character, then the text's size
    // For example, a run from x 100 to 160 holding 12 characters gets a width of 5.
    double width = 0;                  // the run's width per character
    std::vector<Span> gaps;            // two or more blanks between text
    std::vector<Span> leaders;
    bool rule = false;

    // `at` may equal the character count, which gives the run's right edge.
    double X(const TextRecord& run, std::size_t at) const { return run.x1 + width * double(at); }
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsRuleChar(char c)
{
    return c == '-' || c == '=' || c == '_';
}

// Leaders: dots in a row, a single blank allowed between two of them.
std::vector<Span> Leaders(const std::vector<char>& chars)
{
    std::vector<Span> leaders;
    for (std::size_t i = 0; i < chars.size();) {
        if (chars[i] != '.') {
            ++i;
            continue;
        }
        std::size_t end = i, dots = 0;
        // A blank is taken only when a dot follows it, so a span ends right after its last dot; ".
        // . . ." has 4 dots and is a leader, while "..." falls short of kLeaderDots.
        while (end < chars.size() &&
               (chars[end] == '.' || (IsBlank(chars[end]) && end + 1 < chars.size() && chars[end + 1] == '.'))) {
            dots += chars[end] == '.';
            ++end;
        }
        if (dots >= kLeaderDots)
            leaders.push_back({i, end});
        i = end;
    }
    return leaders;
}

// Blank stretches of two or more characters with text on both sides.
std::vector<Span> BlankGaps(const std::vector<char>& chars)
{
    std::vector<Span> gaps;
    // Leading blanks are skipped and trailing ones never reach a non-blank, so "ab   cd  " gives
    // only the gap [2, 5).
    const auto text = std::find_if_not(chars.begin(), chars.end(), IsBlank);
    for (auto i = text; i != chars.end();) {
        if (!IsBlank(*i)) {
            ++i;
            continue;
        }
        const auto end = std::find_if_not(i, chars.end(), IsBlank);
        if (end != chars.end() && end - i >= 2)
            gaps.push_back({std::size_t(i - chars.begin()), std::size_t(end - chars.begin())});
        i = end;
    }
    return gaps;
}

RunChars Read(const TextRecord& run)
{
    RunChars read;
    const std::string_view text = TextOf(run);
    for (std::size_t b = 0; b < text.size(); ++b) {
        const auto byte = static_cast<unsigned char>(text[b]);
        // Only UTF-8 lead bytes start a character, so a multibyte character takes one slot, and
        // its offset is its first byte.
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte
        read.offsets.push_back(b);
        read.chars.push_back(byte < 0x80 ? text[b] : RunChars::kOther);
    }
    read.offsets.push_back(text.size());
    // A run with no text keeps a width of 0 and has no gaps, leaders or rule, so the caller never
    // keeps it.
    if (read.chars.empty())
        return read;
    read.width = (double(run.x2) - run.x1) / double(read.chars.size());
    const bool onlyRuleChars = std::all_of(read.chars.begin(), read.chars.end(),
                                           [](char c) { return IsBlank(c) || IsRuleChar(c); });
    const int64_t ruleChars = std::count_if(read.chars.begin(), read.chars.end(), IsRuleChar);
    // A rule must hold only blanks and rule characters, with at least one rule character, and must
    // span at least kHintMinLength.
    read.rule = onlyRuleChars && ruleChars > 0 && int64_t(run.x2) - run.x1 >= kHintMinLength;
    read.gaps = BlankGaps(read.chars);
    read.leaders = Leaders(read.chars);
    return read;
}

bool Overlap(const White& a, const White& b, double atLeast)
{
    return std::min(a.x2, b.x2) - std::max(a.x1, b.x1) >= atLeast;
}

// The white space of each line: gaps between its runs from minGap on,
// and the blank gaps and leaders inside its runs.
std::vector<std::vector<White>> WhiteOfLines(const std::vector<TextLine>& lines,
                                             const std::unordered_map<const TextRecord*, RunChars>& read,
                                             int64_t minGap)
{
    std::vector<std::vector<White>> whites(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Each line needs at least one run; `reach` starts at the first run's right edge and only
        // grows, so a run that overlaps or ends before an earlier one opens no gap.
        int32_t reach = lines[k].runs.front()->x2;
        for (const TextRecord* run : lines[k].runs) {
            // For example, with `reach` at 200, the next run at 215 and minGap 10, the line is
            // white from 200 to 215.
            if (int64_t(run->x1) - reach >= minGap)
                whites[k].push_back({double(reach), double(run->x1)});
            reach = std::max(reach, run->x2);
            const auto found = read.find(run);
            if (found == read.end())
                continue;
            // Leaders count as white too, so a dot leader in one line can line up with a gap in
            // another.
            for (const std::vector<Span>* spans : {&found->second.gaps, &found->second.leaders})
                for (const Span& span : *spans)
                    whites[k].push_back({found->second.X(*run, span.first), found->second.X(*run, span.last)});
        }
    }
    return whites;
}

// Whether at least kAlignedLines lines near line k leave white space over
// the gap.
bool LinesUp(const White& gap, std::size_t k, const std::vector<std::vector<White>>& whites, double atLeast)
{
    std::size_t aligned = 0;
    // The window runs kAlignWindow lines each side of k, clipped to the page's lines, and line k
    // itself is not counted.
    const std::size_t from = k > kAlignWindow ? k - kAlignWindow : 0;
    const std::size_t to = std::min(whites.size(), k + kAlignWindow + 1);
    for (std::size_t other = from; other < to; ++other)
        aligned += other != k && std::any_of(whites[other].begin(), whites[other].end(),
                                             [&](const White& white) { return Overlap(gap, white, atLeast); });
    return aligned >= kAlignedLines;
}

// The pieces of a run between its cuts, trimmed of blanks.
std::vector<TextRecord*> Pieces(const TextRecord& run, const RunChars& read, std::vector<Span> cuts,
                                std::vector<std::unique_ptr<RunPiece>>& store)
{
    // Leaders and gaps come in two lists, so the cuts are sorted; the closing cut at the end makes
    // the text after the last cut a piece.
    std::sort(cuts.begin(), cuts.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
    cuts.push_back({read.chars.size(), read.chars.size()});
    std::vector<TextRecord*> pieces;
    std::size_t start = 0;
    for (const Span& cut : cuts) {
        // Taking the max keeps a cut that starts before the previous one ended from going back,
        // and trimming drops pieces that are only blanks, such as the blanks between a gap and a
        // leader.
        std::size_t first = start, last = std::max(start, cut.first);
        while (first < last && IsBlank(read.chars[first]))
            ++first;
        while (last > first && IsBlank(read.chars[last - 1]))
            --last;
        start = std::max(start, cut.last);
        if (first == last)
            continue;
        const std::string_view text = TextOf(run);
        // The piece copies its text, and its record is pointed at that copy; the piece lives
        // behind a unique_ptr, so the pointer is not moved when `store` grows.
        RunPiece& piece = *store.emplace_back(std::make_unique<RunPiece>(
            RunPiece{std::string(text.substr(read.offsets[first], read.offsets[last] - read.offsets[first])), run, &run}));
        TextRecord& record = piece.record;
        record.text = piece.text.data();
        record.x1 = int32_t(std::lround(read.X(run, first)));
        // Ends are rounded from character positions, and x2 is kept from falling below x1.
        record.x2 = std::max(record.x1, int32_t(std::lround(read.X(run, last))));
        pieces.push_back(&record);
    }
    return pieces;
}

Hint RuleHint(const TextRecord& run, const RunChars& read)
{
    // A rule has at least one rule character, so both ends exist; for "  ----  " from x 100 at
    // width 5, first is 2 and the exclusive end is 6, giving a hint from 110 to 130, one unit tall
    // at the run's middle.
    const auto first = std::find_if_not(read.chars.begin(), read.chars.end(), IsBlank) - read.chars.begin();
    const auto last = read.chars.rend() - std::find_if_not(read.chars.rbegin(), read.chars.rend(), IsBlank);
    const int32_t y = Middle(run.y1, run.y2);
    return {int32_t(std::lround(read.X(run, std::size_t(first)))), y,
            int32_t(std::lround(read.X(run, std::size_t(last)))), y + 1};
}

}  // namespace

CutRuns CutFixedWidthRuns(const std::vector<TextRecord*>& runs, const std::vector<TextLine>& lines,
                          int64_t minGap)
{
    CutRuns cut;
    cut.runs = runs;
    std::unordered_map<const TextRecord*, RunChars> read;
    for (const TextRecord* run : runs) {
        RunChars chars = Read(*run);
        // Runs with nothing to cut are left out of the map, and when no run has anything to cut,
        // the runs come back unchanged with nothing replaced.
        if (chars.rule || !chars.gaps.empty() || !chars.leaders.empty())
            read.emplace(run, std::move(chars));
    }
    if (read.empty())
        return cut;

    const std::vector<std::vector<White>> whites = WhiteOfLines(lines, read, minGap);
    for (std::size_t k = 0; k < lines.size(); ++k)
        for (const TextRecord* run : lines[k].runs) {
            const auto found = read.find(run);
            if (found == read.end())
                continue;
            const RunChars& chars = found->second;
            if (chars.rule) {
                cut.ruleHints.push_back(RuleHint(*run, chars));
                // The empty piece list makes TextsToPlace drop the rule and GivePiecesToTables
                // hand it to a table whole.
                cut.replaced[run] = {};
                continue;
            }
            std::vector<Span> cuts = chars.leaders;
            for (const Span& gap : chars.gaps)
                if (LinesUp({chars.X(*run, gap.first), chars.X(*run, gap.last)}, k, whites, chars.width))
                    cuts.push_back(gap);
            // A run whose gaps do not line up and which has no leaders stays whole; a run made
            // only of leaders gets an empty list and is dropped like a rule.
            if (!cuts.empty())
                cut.replaced[run] = Pieces(*run, chars, std::move(cuts), cut.pieces);
        }
    // The candidate order is kept, with each cut run expanded in place.
    cut.runs = TextsToPlace(runs, cut);
    return cut;
}

void GivePiecesToTables(CutRuns& cut, const std::vector<Table*>& tables)
{
    std::unordered_map<const TextRecord*, std::size_t> pieceAt;
    for (std::size_t p = 0; p < cut.pieces.size(); ++p)
        pieceAt[&cut.pieces[p]->record] = p;
    for (Table* table : tables)
        for (const Cell* cell : table->cells)
            for (const TextRecord* text : cell->texts) {
                const auto found = pieceAt.find(text);
                // The null test makes sure a piece is moved only once, even when more than one
                // cell refers to it.
                if (found != pieceAt.end() && cut.pieces[found->second])
                    table->runPieces.push_back(std::move(cut.pieces[found->second]));
            }
    for (const auto& [run, pieces] : cut.replaced) {
        // Only runs whose pieces are empty (rules and runs that are nothing but leaders) go to a
        // table whole, and the first table in the list whose box holds the run's middle takes it.
        if (!pieces.empty())
            continue;
        const int32_t x = Middle(run->x1, run->x2), y = Middle(run->y1, run->y2);
        const auto holder = std::find_if(tables.begin(), tables.end(), [&](const Table* table) {
            return x >= table->x1 && x <= table->x2 && y >= table->y1 && y <= table->y2;
        });
        if (holder != tables.end())
            (*holder)->leftOutRuns.push_back(run);
    }
}

std::vector<TextRecord*> TextsToPlace(const std::vector<TextRecord*>& texts, const CutRuns& cut)
{
    // With nothing replaced, the texts come back as they are.
    if (cut.replaced.empty())
        return texts;
    std::vector<TextRecord*> placed;
    placed.reserve(texts.size());
    for (TextRecord* text : texts) {
        const auto found = cut.replaced.find(text);
        if (found == cut.replaced.end())
            placed.push_back(text);
        else
            placed.insert(placed.end(), found->second.begin(), found->second.end());
    }
    return placed;
}

}  // namespace gridwise
