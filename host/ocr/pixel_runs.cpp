/*
 * Finds long runs of set pixels along rows or columns, and joins runs that overlap on neighbouring
 * lines into groups with a union-find. longRuns gives its runs in line order and then position
 * order. touchingRuns relies on that order to compare each line only with the one before it.
 */
#include "pixel_runs.h"

#include <numeric>

namespace pdfhost::ocr {
namespace {

size_t root(std::vector<size_t>& parent, size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

}  // namespace

std::vector<PixelRun> longRuns(const PixelMask& mask, int width, int height, bool horizontal, int gap, int minLength) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const auto set = [&](int line, int i) {
        return mask[horizontal ? static_cast<size_t>(line) * width + i : static_cast<size_t>(i) * width + line] != 0;
    };
    std::vector<PixelRun> runs;
    for (int line = 0; line < lines; ++line) {
        int i = 0;
        while (i < length) {
            while (i < length && !set(line, i)) ++i;
            if (i >= length) break;
            PixelRun run{line, i, i};
            int end = i;
            // Extends over gaps no wider than `gap`.
            while (end < length) {
                while (end < length && set(line, end)) ++end;
                run.to = end;
                int next = end;
                while (next < length && next - end <= gap && !set(line, next)) ++next;
                if (next < length && next - end <= gap && set(line, next)) {
                    end = next;
                    continue;
                }
                break;
            }
            if (run.length() >= minLength) runs.push_back(run);
            // Scanning resumes after the run's last set pixel, so runs on one line never overlap.
            i = run.to;
        }
    }
    return runs;
}

std::vector<std::vector<size_t>> touchingRuns(const std::vector<PixelRun>& runs) {
    std::vector<size_t> parent(runs.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    // Runs come in line order: walk the previous line's runs beside this one's.
    size_t previousStart = 0, previousEnd = 0;
    for (size_t start = 0; start < runs.size();) {
        size_t end = start;
        while (end < runs.size() && runs[end].line == runs[start].line) ++end;
        // Only a previous line exactly one above counts, so the first line, or a line after an
        // empty one, joins nothing.
        const bool adjacent = previousEnd > previousStart && runs[previousStart].line == runs[start].line - 1;
        if (adjacent) {
            size_t p = previousStart;
            for (size_t i = start; i < end; ++i) {
                while (p < previousEnd && runs[p].to <= runs[i].from) ++p;
                // Overlap is strict: a run ending at 5 and a run starting at 5 on the next line do
                // not join.
                for (size_t q = p; q < previousEnd && runs[q].from < runs[i].to; ++q)
                    parent[root(parent, i)] = root(parent, q);
            }
        }
        previousStart = start;
        previousEnd = end;
        start = end;
    }
    std::vector<std::vector<size_t>> groups;
    std::vector<long> groupOf(runs.size(), -1);
    // Groups are numbered by their lowest run index, and each lists its indexes in ascending
    // order.
    for (size_t i = 0; i < runs.size(); ++i) {
        const size_t r = root(parent, i);
        if (groupOf[r] < 0) {
            groupOf[r] = static_cast<long>(groups.size());
            groups.emplace_back();
        }
        groups[static_cast<size_t>(groupOf[r])].push_back(i);
    }
    return groups;
}

}  // namespace pdfhost::ocr
