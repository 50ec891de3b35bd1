/*
 * Builds the run's closing lines and prints them to standard error, each prefixed "gridwise: ".
 * printRunReport receives the outcome by value and completes it from the file results: it counts
 * converted files and their pages and collects failed names. It prints any table notes, then
 * passes the outcome to summaryLine for the last line.
 */
#include "summary.h"

#include <cstdio>
#include <filesystem>

#include "page_count.h"

namespace gridwise::cli {
namespace {

std::string counted(long count, const std::string& singular, const std::string& plural) {
    // Only exactly 1 takes the singular, so 0 gives "0 files".
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void printLine(const std::string& line) { std::fprintf(stderr, "gridwise: %s\n", line.c_str()); }

}  // namespace

std::string summaryLine(const RunOutcome& outcome) {
    std::string line = counted(static_cast<long>(outcome.converted), "file", "files") + " converted (" +
                       counted(outcome.pages, "page", "pages");
    // The OCR note shows only when some page was read: 2 files, 10 pages and 3 read give "2 files
    // converted (10 pages, 3 read by OCR)".
    if (outcome.readPages > 0) line += ", " + std::to_string(outcome.readPages) + " read by OCR";
    line += ")";
    if (!outcome.failed.empty()) {
        line += ", " + std::to_string(outcome.failed.size()) + " failed: ";
        // Failed files are named by file name only, separated by commas.
        for (size_t i = 0; i < outcome.failed.size(); ++i) line += (i ? ", " : "") + fileName(outcome.failed[i]);
    }
    if (outcome.pageFailed) line += "; some pages could not be converted";
    if (outcome.scannedPages > 0)
        line += "; " + counted(outcome.scannedPages, "scanned page has", "scanned pages have") + " no text layer";
    return line;
}

void printRunReport(const Options& options, const std::vector<FileResult>& files, RunOutcome outcome,
                    const std::string& password) {
    const std::string found = options.whitespaceTables ? "no table found in " : "no ruled table found in ";
    for (const FileResult& file : files) {
        if (!file.converted) {
            outcome.failed.push_back(file.shown);
            continue;
        }
        ++outcome.converted;
        // Pages are counted by reopening each converted file's host path with the password; a file
        // that cannot be read adds 0.
        outcome.pages += pageCount(file.hostFile, password);
        // With whitespace tables the note drops "ruled", since tables need no rules then.
        if (options.tablesOnly && file.emptyOutput) printLine(found + file.shown);
    }
    printLine(summaryLine(outcome));
}

}  // namespace gridwise::cli
