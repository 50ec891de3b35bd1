#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "page_content.h"

namespace pdfhost {

// Reads the pages of a document on worker threads ahead of the one caller
// that takes them, at most `depth` pages beyond the last page taken, so
// that reading the next pages overlaps with the work on the current one.
// Several workers take the pages in page order, one page each at a time,
// so that a slow page does not hold up the reading of the next.
//
// Each worker reads with a reader of its own, made on its thread and used
// by no other: the threads share nothing but this object's fields, each
// touched only under its mutex, and the pages handed over. A page's reading
// error is kept with the page and raised again by the take that asks for
// it, so the caller sees it where it would without read-ahead. A caller
// that skips or goes back makes the worker start over from the page asked
// for; what it read for the old position is dropped.
class PageReadAhead {
public:
    using Reader = std::function<PageContent(int pageIndex)>;
    // Makes the worker's reader; `stop` turns true when the read-ahead ends,
    // so that a reader may give up the page it is reading.
    using ReaderMaker = std::function<Reader(const std::atomic<bool>& stop)>;

    PageReadAhead(int pageCount, int depth, ReaderMaker makeReader, int workers = 1);
    // Stops the workers and waits for them.
    ~PageReadAhead();
    PageReadAhead(const PageReadAhead&) = delete;
    PageReadAhead& operator=(const PageReadAhead&) = delete;

    // Page `pageIndex` as a worker read it, waiting for it when needed;
    // raises the error its reading raised. Empty for a page outside the
    // document or when no worker has a reader: the caller reads it itself.
    std::optional<PageContent> take(int pageIndex);

private:
    struct ReadPage {
        std::optional<PageContent> content;
        std::exception_ptr error;
    };

    void work(const ReaderMaker& makeReader);
    ReadPage readOne(const Reader& read, int pageIndex) const;

    const int pageCount_;
    const int depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, ReadPage> ready_;  // pages read and not yet taken
    std::set<int> reading_;          // pages being read for the current position
    int next_ = 0;                   // the page the next free worker reads
    int limit_ = 0;                  // the workers read pages below it
    int position_ = 0;               // counts the caller's jumps; a page read for an old one is dropped
    int withoutReader_ = 0;          // workers whose reader could not be made
    std::atomic<bool> stop_{false};
    std::vector<std::thread> workers_;
};

}  // namespace pdfhost
