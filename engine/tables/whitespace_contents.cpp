/*
 * Recognises a table of contents by walking every run of the block top to bottom, and left to
 * right within a line. Runs right of the last corridor must be rising page numbers, and runs left
 * of it must not be numbers other than list markers.
 */
#include "whitespace_contents.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "run_text.h"
#include "whitespace_areas.h"
#include "whitespace_narrow_gaps.h"
#include "whitespace_rejection.h"

namespace gridwise {

namespace {

bool IsPageNumber(std::string_view text)
{
    return !text.empty() && text.size() <= kPageNumberDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool ListsPageNumbers(const Block& block, const std::vector<TextLine>& lines)
{
    if (block.corridors.empty())
        return false;
    const Corridor& last = block.corridors.back();
    // A value of -1 means no page number has been seen yet, so a block with nothing right of its
    // last corridor fails the final test.
    int previous = -1;
    for (std::size_t k = block.first; k <= block.last; ++k)
        for (const TextRecord* run : lines[k].runs) {
            const std::string_view text = TextOf(*run);
            if (!RightOfCorridor(*run, last)) {
                if (IsNumber(*run) && !IsListMarker(text))
                    return false;
                continue;
            }
            if (!IsPageNumber(text))
                return false;
            // The text here is one to kPageNumberDigits ASCII digits, so stoi reads all of it.
            // Equal neighbours pass, because only a drop rejects the block.
            const int page = std::stoi(std::string(text));
            if (page < previous)
                return false;
            previous = page;
        }
    return previous >= 0;
}

}  // namespace gridwise
