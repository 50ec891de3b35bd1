/*
 * Writes CSV text. CsvField quotes one cell only when it holds a double quote, CR, LF or the
 * delimiter. CsvRows joins such fields into rows separated by CR LF. CsvLines quotes each
 * free-text line whole, whatever it holds. All quoting goes through AppendQuoted.
 */
#include "csv_fields.h"

namespace gridwise {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// An empty delimiter is skipped because find with an empty pattern matches at position 0, which
// would quote every text.
bool NeedsQuotes(std::string_view text, std::string_view delimiter)
{
    return text.find_first_of("\"\r\n") != std::string_view::npos ||
           (!delimiter.empty() && text.find(delimiter) != std::string_view::npos);
}

}  // namespace

std::string CsvField(std::string_view text, std::string_view delimiter)
{
    if (!NeedsQuotes(text, delimiter))
        return std::string(text);
    std::string field;
    AppendQuoted(field, text);
    return field;
}

std::string CsvRows(const std::vector<std::vector<std::string>>& rows, std::string_view delimiter)
{
    std::string block;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            block += kLineEnd;
        const std::vector<std::string>& row = rows[r];
        // A lone empty field is written as a quoted empty field, since written bare the row would
        // be nothing between two CR LFs.
        if (row.size() == 1 && row.front().empty()) {
            AppendQuoted(block, {});
            continue;
        }
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                block += delimiter;
            block += CsvField(row[c], delimiter);
        }
    }
    return block;
}

std::string CsvLines(std::string_view block)
{
    std::string lines;
    while (!block.empty()) {
        const auto end = block.find(kLineEnd);
        AppendQuoted(lines, block.substr(0, end));
        lines += kLineEnd;
        // With no CR LF left, the rest is the final line, and it still gets a CR LF appended after
        // it.
        block.remove_prefix(end == std::string_view::npos ? block.size() : end + kLineEnd.size());
    }
    return lines;
}

}  // namespace gridwise
