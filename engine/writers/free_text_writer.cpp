#include "free_text_writer.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "compare.h"
#include "run_text.h"
#include "text_measure.h"

namespace gridwise {

namespace {

// A run starts a new line only when its top lies more than this below the
// previous run's top.
constexpr int32_t kLineTolerance = 3;
constexpr std::string_view kLineEnd = "\r\n";

// The furthest column a line is padded to: that of x = 1,036,800 points,
// 14,400 inches, beyond the widest page a PDF can describe. A record may
// say any x; without the bound an x near 2^31 pads its line with half a
// billion blanks.
constexpr int64_t kFurthestColumn = int64_t(1036800) * 2 / 9;

// The character column of an x position on the grid of 4.5 points a
// column, truncated toward zero (x / 4.5 = 2x / 9, in exact integers).
int64_t ColumnOf(int32_t x)
{
    return std::min(int64_t(x) * 2 / 9, kFurthestColumn);
}

// Whether a gap in points is wider than 4.5.
bool IsWideGap(int64_t gap)
{
    return gap * 2 > 9;
}

// The line being composed, with its width in columns kept as it grows.
struct Line {
    std::string bytes;
    std::size_t width = 0;

    void AppendBlanks(std::size_t count)
    {
        bytes.append(count, ' ');
        width += count;
    }
    void Append(std::string_view text)
    {
        bytes.append(text);
        width += DisplayWidth(text);
    }
};

// Appends a finished line with its line end, all or nothing, so that a
// failure leaves only complete lines in the block.
void AppendLine(std::string& block, const Line& line)
{
    block.reserve(block.size() + line.bytes.size() + kLineEnd.size());
    block.append(line.bytes).append(kLineEnd);
}

void AppendRun(Line& line, const TextRecord& run, int32_t previousRight)
{
    const std::string_view text = TextOf(run);
    const std::string_view separator = BeginsWithWide(text) ? "" : " ";
    const int64_t column = ColumnOf(run.x1);
    if (IsWideGap(int64_t(run.x1) - previousRight)) {
        if (column > int64_t(line.width)) {
            line.AppendBlanks(std::size_t(column - int64_t(line.width)));
            line.Append(text);
            return;
        }
    } else if (line.bytes.empty() && column > 0) {
        line.AppendBlanks(std::size_t(column));
    }
    line.Append(separator);
    line.Append(text);
}

}  // namespace

std::string WriteFreeText(const std::vector<TextRecord*>& texts, int first, int last, ShowError showError)
{
    std::string block;
    if (first < 0 || first > last || std::size_t(last) >= texts.size())
        return block;
    try {
        Line line;
        int32_t previousTop = texts[std::size_t(first)]->y1;
        int32_t previousRight = texts[std::size_t(first)]->x2;
        for (std::size_t r = std::size_t(first); r <= std::size_t(last); ++r) {
            const TextRecord& run = *texts[r];
            if (CompareTol(run.y1, previousTop, kLineTolerance) == 1) {
                AppendLine(block, line);
                line = Line();
                previousRight = run.x2;
            }
            AppendRun(line, run, previousRight);
            previousTop = run.y1;
            previousRight = run.x2;
        }
        AppendLine(block, line);
    } catch (const std::exception&) {
        // Only growing the strings can fail: memory ran out.
        if (showError)
            showError("Error");
    }
    return block;
}

}  // namespace gridwise
