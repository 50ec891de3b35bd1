/*
 * Implements PageReadAhead: the constructor starts the workers, each makes its own reader and then
 * reads pages from next_ upward while they are below limit_, filing each result or exception in
 * ready_. take moves the limit, waits for its page and drops the pages before it, and the
 * destructor sets stop_ and joins. next_, limit_, position_, ready_, reading_ and withoutReader_
 * are shared under mutex_, and every change is signalled on changed_.
 */
#include "read_ahead.h"

#include <algorithm>
#include <memory>

namespace pdfhost {

PageReadAhead::PageReadAhead(int pageCount, int depth, ReaderMaker makeReader, int workers)
    : pageCount_(pageCount), depth_(depth) {
    // Shared so that every worker's lambda uses the one maker moved in here.
    const auto make = std::make_shared<const ReaderMaker>(std::move(makeReader));
    // At least one worker, even when `workers` is zero or negative.
    for (int k = 0; k < std::max(workers, 1); ++k) workers_.emplace_back([this, make] { work(*make); });
}

PageReadAhead::~PageReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::optional<PageContent> PageReadAhead::take(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= pageCount_) return std::nullopt;
    std::unique_lock lock(mutex_);
    const auto noReader = [&] { return withoutReader_ == int(workers_.size()); };
    // A page neither read, being read nor next is a jump: earlier results go and position_ moves
    // on, so pages still in flight are dropped when they finish.
    if (!ready_.contains(pageIndex) && !reading_.contains(pageIndex) && pageIndex != next_) {
        ready_.clear();
        reading_.clear();
        next_ = pageIndex;
        ++position_;
    }
    // Taking page 4 with depth 2 sets the limit to 7, so workers read up to page 6.
    limit_ = pageIndex + 1 + depth_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return noReader() || ready_.contains(pageIndex); });
    if (!ready_.contains(pageIndex)) return std::nullopt;
    ReadPage page = std::move(ready_.at(pageIndex));
    // Pages up to the one taken go too, so asking for one of them later counts as a jump.
    ready_.erase(ready_.begin(), ready_.upper_bound(pageIndex));
    lock.unlock();
    if (page.error) std::rethrow_exception(page.error);
    return std::move(page.content);
}

PageReadAhead::ReadPage PageReadAhead::readOne(const Reader& read, int pageIndex) const {
    ReadPage page;
    try {
        page.content = read(pageIndex);
    } catch (...) {
        page.error = std::current_exception();
    }
    return page;
}

void PageReadAhead::work(const ReaderMaker& makeReader) {
    Reader read;
    try {
        read = makeReader(stop_);
    } catch (...) {
        // Without a reader of its own this worker reads nothing; without
        // any, the caller reads every page itself, as without read-ahead.
    }
    std::unique_lock lock(mutex_);
    if (!read) {
        ++withoutReader_;
        changed_.notify_all();
        return;
    }
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || (next_ < limit_ && next_ < pageCount_); });
        if (stop_) return;
        const int pageIndex = next_++;
        const int position = position_;
        reading_.insert(pageIndex);
        // Read unlocked so the caller and the other workers go on meanwhile.
        lock.unlock();
        ReadPage page = readOne(read, pageIndex);
        lock.lock();
        if (stop_) return;
        // The jump already cleared reading_, so the stale page is simply dropped.
        if (position != position_) continue;
        reading_.erase(pageIndex);
        ready_.emplace(pageIndex, std::move(page));
        changed_.notify_all();
    }
}

}  // namespace pdfhost
