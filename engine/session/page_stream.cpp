#include "page_stream.h"

#include <exception>

#include "detect_tables.h"

namespace gridwise {

namespace {

// Pages handed over and not yet analysed, at most: enough to ride out a
// slow page, few enough to keep memory flat.
constexpr std::size_t kMostWaiting = 4;

}  // namespace

PageStream::PageStream(AnalysisSetup setup, std::string outputPath)
    : setup_(std::move(setup)),
      outputPath_(std::move(outputPath)),
      output_(StartDocumentOutput(setup_.pdfPath, outputPath_, setup_.options))
{
    worker_ = std::thread([this] { Work(); });
}

PageStream::~PageStream()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void PageStream::Hand(PageRecord* page)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waiting_.size() < kMostWaiting; });
    waiting_.push_back(page);
    ++handed_;
    changed_.notify_all();
}

std::vector<std::string> PageStream::WaitFor(int32_t position)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return analysed_ > position || analysed_ >= handed_; });
    std::vector<std::string> messages;
    for (; !messages_.empty() && messages_.front().position <= position; messages_.pop_front())
        messages.push_back(std::move(messages_.front().text));
    return messages;
}

void PageStream::WaitUntilIdle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return analysed_ >= handed_; });
}

bool PageStream::Commit(std::string& reason)
{
    WaitUntilIdle();
    return output_->Finish(reason);
}

void PageStream::Restore(const PageList& pages)
{
    WaitUntilIdle();
    messages_.clear();
    for (int32_t p = 0; p < handed_ && std::size_t(p) < pages.size(); ++p) {
        if (!pages[std::size_t(p)]->texts)
            spill_.Restore(p, *pages[std::size_t(p)]);
    }
}

void PageStream::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !waiting_.empty(); });
        if (stop_)
            return;
        PageRecord* page = waiting_.front();
        const int32_t position = analysed_;
        lock.unlock();
        try {
            Analyse(*page, position);
        } catch (const std::exception& error) {
            const std::lock_guard failed(mutex_);
            messages_.push_back({position, error.what()});
        }
        lock.lock();
        waiting_.pop_front();
        ++analysed_;
        changed_.notify_all();
    }
}

// Keeps the records as handed over before the analysis sorts them. A page
// the spill cannot take stays in memory, in the order it was handed over.
void PageStream::Analyse(PageRecord& page, int32_t position)
{
    const bool kept = spill_.Keep(position, page);
    const std::vector<TextRecord*> handedOrder = kept ? std::vector<TextRecord*>{} : page.texts->items;
    PageAnalysis analysed = AnalysePage(page, position, setup_);
    // The output copies what it writes: the page's tables go just below.
    if (analysed.page)
        output_->AddPage(*analysed.page);
    if (kept) {
        ReleaseContent(page);
    } else {
        page.texts->items = handedOrder;
        ReleaseTables(page.tables->items);
    }
    const std::lock_guard lock(mutex_);
    for (std::string& message : analysed.messages)
        messages_.push_back({position, std::move(message)});
}

}  // namespace gridwise
