#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "document_output.h"
#include "page_analysis.h"
#include "page_store.h"
#include "record_spill.h"

namespace gridwise {

// Analyses a document's pages on a thread of its own as they complete,
// while the caller hands over the next ones: each page handed over is
// analysed in order, its blocks go into the document's output (which keeps
// only what it writes) and its records are kept on disk (RecordSpill) and
// released, so that a long document's records are never all in memory.
//
// The two threads share the pages in the queue, the counters and the
// gathered messages, all under the mutex; a page handed over belongs to
// the worker until it is analysed. The worker touches no window: its
// messages wait for the caller (WaitFor). The output is the worker's until
// Commit, which waits for it.
class PageStream {
public:
    // Starts the document's output in the setup's format, into the file at
    // `outputPath`, and the worker. A file that cannot be written is
    // reported by Commit; the pages are analysed all the same, for their
    // messages and pictures.
    PageStream(AnalysisSetup setup, std::string outputPath);
    // Stops the worker after the page it is analysing; an output not
    // committed leaves no file.
    ~PageStream();
    PageStream(const PageStream&) = delete;
    PageStream& operator=(const PageStream&) = delete;

    // Whether the stream can keep released records; without that the
    // document is better held whole.
    bool Usable() const { return spill_.Usable(); }
    // What it analyses with and writes to.
    const AnalysisSetup& Setup() const { return setup_; }
    const std::string& OutputPath() const { return outputPath_; }

    // Hands over the next page (positions count up from 0); waits while
    // several pages already wait, so that the intake cannot run far ahead.
    void Hand(PageRecord* page);
    // Waits until the page at `position` is analysed and returns the
    // messages of the pages up to it not returned before, in page order.
    std::vector<std::string> WaitFor(int32_t position);
    // Once every page handed over is analysed: writes the output file
    // (DocumentOutput::Finish); false with the reason.
    bool Commit(std::string& reason);
    // Waits for every page handed over, then gives each released page its
    // records back (RecordSpill::Restore). The gathered messages are
    // dropped: the pages will be analysed again.
    void Restore(const PageList& pages);

private:
    // Waits until every page handed over is analysed: the worker then
    // touches nothing until the next page comes.
    void WaitUntilIdle();
    void Work();
    void Analyse(PageRecord& page, int32_t position);

    AnalysisSetup setup_;
    const std::string outputPath_;
    const std::unique_ptr<DocumentOutput> output_;  // worker only, until Commit
    RecordSpill spill_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PageRecord*> waiting_;
    int32_t handed_ = 0;
    int32_t analysed_ = 0;
    struct Message {
        int32_t position;  // of the page whose analysis gave it
        std::string text;
    };
    std::deque<Message> messages_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace gridwise
