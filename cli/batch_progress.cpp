/*
 * Keeps the launcher's own progress line for a run with several hosts, giving counts of files and
 * pages done. The constructor counts each file's pages once. refresh finds finished files by a
 * newly written text output, and batchEnded by their host having ended. markDone counts each file
 * only once, and every change redraws the line.
 */
#include "batch_progress.h"

#include <algorithm>

#include "host_run.h"
#include "page_count.h"

namespace gridwise::cli {

BatchProgress::BatchProgress(bool quiet, const std::vector<std::string>& files, const OutputPlace& place,
                             const std::vector<FileStamp>& before)
    : place_(place), line_(stderr) {
    // When quiet, or when standard error is no terminal, nothing is tracked, so every later call
    // reaches only show, which returns at once.
    shown_ = !quiet && line_.active();
    if (!shown_) return;
    for (size_t i = 0; i < files.size(); ++i) {
        // `before` must hold a stamp for each file at the same index.
        files_.push_back({files[i], before[i], pageCount(files[i]), false});
        pageTotal_ += files_.back().pages;
    }
    show();
}

void BatchProgress::passOn(std::string_view line) {
    line_.end();
    writeErrorLine(line);
    show();
}

void BatchProgress::refresh() {
    for (Tracked& file : files_)
        if (!file.done && outputWritten(file.path, place_, file.before)) markDone(file);
    show();
}

void BatchProgress::batchEnded(const std::vector<std::string>& batch) {
    for (Tracked& file : files_)
        if (!file.done && std::find(batch.begin(), batch.end(), file.path) != batch.end()) markDone(file);
    show();
}

void BatchProgress::end() { line_.end(); }

void BatchProgress::markDone(Tracked& file) {
    file.done = true;
    ++filesDone_;
    pagesDone_ += file.pages;
}

void BatchProgress::show() {
    if (!shown_) return;
    line_.show("Files " + std::to_string(filesDone_) + "/" + std::to_string(files_.size()) + "  Pages " +
               std::to_string(pagesDone_) + "/" + std::to_string(pageTotal_));
}

}  // namespace gridwise::cli
