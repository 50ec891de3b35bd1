#pragma once

#include <string>
#include <vector>

#include "options.h"

// The closing lines of a run on standard error, in place of the host's note
// that the batch ended.
namespace gridwise::cli {

struct RunOutcome {
    size_t converted = 0;              // files whose output was written
    long pages = 0;                    // the pages of those files
    std::vector<std::string> failed;   // files whose output was not written
    bool pageFailed = false;           // the host could not convert some page
};

// "gridwise: 12 files converted (340 pages), 1 failed: a.pdf", the failed
// files by their names; a note follows when some page failed.
std::string summaryLine(const RunOutcome& outcome);

// One file of a run, as the summary counts it.
struct FileResult {
    std::string shown;     // the name messages give it
    std::string hostFile;  // what the host converted
    bool converted = false;
    bool emptyOutput = false;  // its output holds nothing
};

// Prints, for --tables-only, "no ruled table found in FILE" once for each
// converted file whose output is empty, then the summary line of the run
// (pages counted with `password`).
void printRunReport(const Options& options, const std::vector<FileResult>& files, bool pageFailed,
                    const std::string& password);

}  // namespace gridwise::cli
