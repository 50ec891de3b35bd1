#include "page_driver.h"

#include "csv_fields.h"
#include "detect_tables.h"
#include "free_text_writer.h"
#include "list_sort.h"
#include "table_pieces.h"
#include "table_types.h"
#include "table_writer.h"
#include "whitespace_findings.h"

namespace gridwise {

namespace {

// A code no text ever has against a table that has cells.
constexpr int kNoCode = 3;

struct Emitter {
    const std::vector<TextRecord*>& texts;
    const BatchOptions& options;
    ShowError showError;
    std::vector<std::string>& outputLines;
    std::vector<const Table*>* writtenTables;
    bool earlierBlocks;

    void Emit(std::string block) const
    {
        if (!block.empty())
            outputLines.push_back(std::move(block));
    }
    void FreeText(std::size_t first, std::size_t last) const
    {
        if (options.tablesOnly)
            return;
        std::string block = WriteFreeText(texts, int(first), int(last), showError);
        Emit(options.csv ? CsvLines(block) : std::move(block));
    }
    void TableRows(const Table& table) const
    {
        std::string block = WriteTable(table, options.delimiter, options.csv);
        // Without free text between them, one empty line keeps two tables
        // apart (across pages too).
        if (options.tablesOnly && !block.empty() && (earlierBlocks || !outputLines.empty()))
            outputLines.emplace_back();
        Emit(std::move(block));
        if (writtenTables)
            writtenTables->push_back(&table);
    }
};

// What the walk carries from one table to the next.
struct WalkState {
    std::size_t start = 0;  // first text not yet written
    int last = kNoCode;     // the most recent position code
    const Table* current = nullptr;
};

// Whether the step from prev into a text inside the table writes the free
// text before it: always when the walk comes from above, and from a text
// beside the table (a row label) only on the walk's first entry, so that
// the title and the first label are not lost.
bool WritesTextBefore(int prev, bool entered)
{
    return prev == kAbove || (!entered && (prev == kLeftOf || prev == kRightOf));
}

// Walks the texts from state.start against one table: writes the free text
// before it when the walk enters it, and the table when the walk leaves it
// downward straight from inside (or meets a text below it first). Once the
// free text before is written, start moves to the table's first text so no
// text is ever written twice.
void WalkTable(const Table& table, const Emitter& out, WalkState& state)
{
    state.current = &table;
    int prev = kInside;
    bool entered = false;
    for (std::size_t i = state.start; i < out.texts.size(); ++i) {
        const int code = TextVsTable(*out.texts[i], table);
        state.last = code;
        if (code == kBelow) {
            if (prev == kInside) {
                state.start = i;
                out.TableRows(table);
            }
            return;
        }
        if (code == kAbove && prev == kInside)
            state.start = i;
        if (code == kInside) {
            if (WritesTextBefore(prev, entered)) {
                out.FreeText(state.start, i - 1);
                state.start = i;
            }
            entered = true;
        }
        prev = code;
    }
}

}  // namespace

bool ProcessPage(PageRecord& page, const BatchOptions& options, ShowError showError,
                 std::vector<std::string>& outputLines, std::vector<const Table*>* writtenTables,
                 WhitespaceFindings* whitespace, bool earlierBlocks)
{
    if (whitespace)
        *whitespace = {};
    std::vector<TextRecord*>& texts = page.texts->items;
    if (texts.empty())
        return false;
    SortList(texts, CompareTextPos);
    // A document saved again is analysed afresh, not on top of its tables.
    ReleaseTables(page.tables->items);
    const bool tooLarge = DetectTables(page, TableOptions{options.openFrames, options.whitespaceTables}, whitespace) > 0;

    if (options.whitespaceTables) {
        // Every table found is written as rows, where it starts.
        const TablePieces cut = CutIntoPieces(texts, page.tables->items);
        const Emitter out{cut.freeTexts, options, showError, outputLines, writtenTables, earlierBlocks};
        for (const OutputPiece& piece : cut.pieces)
            piece.table ? out.TableRows(*piece.table) : out.FreeText(piece.first, piece.last);
        return tooLarge;
    }
    const Emitter out{texts, options, showError, outputLines, writtenTables, earlierBlocks};
    WalkState state;
    for (const Table* table : page.tables->items)
        if (!table->cells.empty())
            WalkTable(*table, out, state);

    if (state.last != kInside)
        out.FreeText(state.start, texts.size() - 1);
    else
        out.TableRows(*state.current);
    return tooLarge;
}

}  // namespace gridwise
