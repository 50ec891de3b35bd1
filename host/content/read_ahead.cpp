#include "read_ahead.h"

namespace pdfhost {

PageReadAhead::PageReadAhead(int pageCount, int depth, ReaderMaker makeReader)
    : pageCount_(pageCount), depth_(depth) {
    worker_ = std::thread([this, make = std::move(makeReader)] { work(make); });
}

PageReadAhead::~PageReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

std::optional<PageContent> PageReadAhead::take(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= pageCount_) return std::nullopt;
    std::unique_lock lock(mutex_);
    if (!ready_.contains(pageIndex) && pageIndex != next_) {
        ready_.clear();
        next_ = pageIndex;
        ++position_;
    }
    limit_ = pageIndex + 1 + depth_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return noReader_ || ready_.contains(pageIndex); });
    if (noReader_) return std::nullopt;
    ReadPage page = std::move(ready_.at(pageIndex));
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
        // The caller reads every page itself, as without read-ahead.
    }
    std::unique_lock lock(mutex_);
    if (!read) {
        noReader_ = true;
        changed_.notify_all();
        return;
    }
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || (next_ < limit_ && next_ < pageCount_); });
        if (stop_) return;
        const int pageIndex = next_;
        const int position = position_;
        lock.unlock();
        ReadPage page = readOne(read, pageIndex);
        lock.lock();
        if (stop_) return;
        if (position != position_) continue;
        ready_.emplace(pageIndex, std::move(page));
        ++next_;
        changed_.notify_all();
    }
}

}  // namespace pdfhost
