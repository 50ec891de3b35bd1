/*
 * Splits the free text of each non-table block at CR LF into lines, in block order; a trailing CR
 * LF adds no empty line, and a last line without one is kept.
 */
#include "analysed_page.h"

#include <string_view>

namespace gridwise {

std::vector<std::string> FreeTextLines(const AnalysedPage& page)
{
    constexpr std::string_view kLineEnd = "\r\n";
    std::vector<std::string> lines;
    for (const PageBlock& block : page.blocks) {
        std::string_view rest = block.freeText;
        while (!block.table && !rest.empty()) {
            const auto end = rest.find(kLineEnd);
            lines.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + kLineEnd.size());
        }
    }
    return lines;
}

}  // namespace gridwise
