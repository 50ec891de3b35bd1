#include "batch_progress.h"

#include "batch_command.h"
#include "host_run.h"
#include "page_content.h"

namespace gridwise::cli {
namespace {

int pageCount(const std::string& pdf) {
    try {
        return pdfhost::Document::Open(pdf)->pageCount();
    } catch (const std::exception&) {
        return 0;  // the host reports why it cannot be converted
    }
}

}  // namespace

BatchProgress::BatchProgress(bool quiet, const std::vector<std::string>& files)
    : quiet_(quiet), line_(stderr) {
    if (quiet_ || !line_.active()) return;
    for (const std::string& file : files) pageTotal_ += pageCounts_[file] = pageCount(file);
    show();
}

void BatchProgress::passOn(std::string_view line) {
    if (line == kBatchDoneLine) return;
    line_.end();
    writeErrorLine(line);
    show();
}

void BatchProgress::batchEnded(const std::vector<std::string>& batch) {
    filesDone_ += batch.size();
    for (const std::string& file : batch) pagesDone_ += pageCounts_[file];
    show();
}

void BatchProgress::end() { line_.end(); }

void BatchProgress::show() {
    if (quiet_ || !line_.active()) return;
    line_.show("Files " + std::to_string(filesDone_) + "/" + std::to_string(pageCounts_.size()) + "  Pages " +
               std::to_string(pagesDone_) + "/" + std::to_string(pageTotal_));
}

}  // namespace gridwise::cli
