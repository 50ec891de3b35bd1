/*
 * Converts page geometry to 16.16 fixed values and keeps the open documents with their acquired
 * pages and contents. open() stores each document keyed by its own address, which serves as its
 * handle. acquirePage and acquireContent create objects on first use and count references; the
 * release calls count them down and drop a page once both counts reach zero. The pages_ and
 * contents_ sets list the live handles so checked() can refuse stale ones. Content-model errors
 * become ASHostException with the path added.
 */
#include "documents.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "ASExcept.h"

namespace pdfhost {
namespace {

std::string withPath(const std::string& message, const std::string& path) {
    // A message that already names the path is left alone, so the path never appears twice.
    if (message.find(path) != std::string::npos) return message;
    return path + ": " + message;
}

// Tells a missing or unreadable file from one that is there but cannot be read
// as a PDF; the content model's message says which reason applies.
ASInt32 openErrorCode(const std::string& path) {
    std::error_code error;
    // With an error_code this never throws. A missing or inaccessible file is not a regular file
    // and reports kASErrFileOpen.
    return std::filesystem::is_regular_file(path, error) ? kASErrBadFile : kASErrFileOpen;
}

void countPage(PageTextTally& tally, int pageIndex, PageText text) {
    switch (text) {
    // A scan whose text was read also counts as having text, hence the fallthrough. The sets count
    // a page read twice only once.
    case PageText::kRead: tally.read.insert(pageIndex); [[fallthrough]];
    case PageText::kTextLayer: tally.withText.insert(pageIndex); return;
    case PageText::kScanned: tally.scanned.insert(pageIndex); return;
    case PageText::kNone: return;
    }
}

}  // namespace

// Rounds half away from zero, as std::round does, without a library call:
// a page's content converts over a million values.
ASFixed toFixed(double value) {
    if (std::isnan(value)) return 0;
    const double scaled = value * 65536.0;
    constexpr auto kMax = std::numeric_limits<ASFixed>::max();
    constexpr auto kMin = std::numeric_limits<ASFixed>::min();
    // The range is checked in double, so out-of-range values saturate at the ASFixed limits. Past
    // this check the cast to int64 is well defined.
    if (scaled >= kMax - 0.5) return kMax;
    if (scaled <= kMin + 0.5) return kMin;
    auto whole = static_cast<int64_t>(scaled);  // toward zero
    const double fraction = scaled - static_cast<double>(whole);  // exact
    // Halves round away from zero. For example, scaled 3.5 gives whole 3 and fraction 0.5, so 4;
    // scaled -3.5 gives -3 and -0.5, so -4.
    if (fraction >= 0.5) ++whole;
    if (fraction <= -0.5) --whole;
    return static_cast<ASFixed>(whole);
}

ASFixedRect toFixed(const Rect& rect) {
    return {toFixed(rect.left), toFixed(rect.top), toFixed(rect.right), toFixed(rect.bottom)};
}

ASFixedQuad toFixed(const Quad& quad) {
    const auto point = [](const Point& p) { return ASFixedPoint{toFixed(p.h), toFixed(p.v)}; };
    return {point(quad.tl), point(quad.tr), point(quad.bl), point(quad.br)};
}

ASFixedMatrix toFixed(const Matrix& m) {
    return {toFixed(m.a), toFixed(m.b), toFixed(m.c), toFixed(m.d), toFixed(m.h), toFixed(m.v)};
}

ContentObject toContentObject(PageContent&& page) {
    ContentObject content;
    content.elements.reserve(page.elements.size());
    for (Element& element : page.elements) {
        ElementObject object{element.kind, toFixed(element.box), element.paint, {}};
        object.runs.reserve(element.runs.size());
        for (TextRun& run : element.runs)
            object.runs.push_back({std::move(run.text), toFixed(run.quad), toFixed(run.matrix)});
        content.elements.push_back(std::move(object));
    }
    return content;
}

OpenDocument* Documents::open(const std::string& path) {
    std::unique_ptr<Document> document;
    try {
        document = opener_(path);
    } catch (const ContentError& error) {
        throw ASHostException(openErrorCode(path), withPath(error.what(), path));
    } catch (const std::exception& error) {
        throw ASHostException(kASErrGeneral, withPath(error.what(), path));
    }
    // An opener that returns null without raising also counts as a bad file.
    if (!document) throw ASHostException(kASErrBadFile, path + ": cannot be opened");
    auto owned = std::make_unique<OpenDocument>();
    owned->document = std::move(document);
    OpenDocument* handle = owned.get();
    // The OpenDocument is heap-owned, so its address stays fixed while the maps change.
    documents_.emplace(handle, std::move(owned));
    order_.push_back(handle);
    // The listener runs after registration, so it can already use the handle.
    if (listener_) listener_(*handle, true);
    return handle;
}

void Documents::close(OpenDocument* document) {
    checked(document);
    // Both listeners run while the document is still whole.
    if (listener_) listener_(*document, false);
    if (tallyListener_) tallyListener_(document->document->path(), document->tally);
    // Pages still acquired are unregistered, so their handles fail checked() afterward. The
    // objects themselves are freed with the document.
    for (const auto& [index, page] : document->pages) {
        pages_.erase(page.get());
        contents_.erase(page->content.get());
    }
    std::erase(order_, document);
    documents_.erase(document);
}

int Documents::pageCount(OpenDocument* document) const {
    return checked(document)->document->pageCount();
}

PageObject* Documents::acquirePage(OpenDocument* document, int index) {
    checked(document);
    const int count = document->document->pageCount();
    if (index < 0 || index >= count) {
        // The message numbers pages from 1, while `index` counts from 0.
        throw ASHostException(kASErrBadPage, document->document->path() + ": there is no page " +
                                                 std::to_string(index + 1) + " (the document has " +
                                                 std::to_string(count) + ")");
    }
    // A plug-in that acquires pages walks them: reading the next ones ahead
    // pays, unlike for a document that is only shown.
    document->document->readAhead();
    // operator[] makes an empty slot on first use, so repeated acquisitions share one PageObject.
    // Each acquisition needs one releasePage.
    auto& slot = document->pages[index];
    if (!slot) {
        slot = std::make_unique<PageObject>();
        slot->document = document;
        slot->index = index;
        pages_.insert(slot.get());
    }
    ++slot->pageRefs;
    return slot.get();
}

void Documents::releasePage(PageObject* page) {
    checked(page);
    // Extra releases never drive the count below zero.
    if (page->pageRefs > 0) --page->pageRefs;
    dropPageIfUnused(page);
}

ASFixedRect Documents::pageBox(PageObject* page) const {
    checked(page);
    try {
        return toFixed(page->document->document->pageBox(page->index));
    } catch (const ContentError& error) {
        throw ASHostException(kASErrBadPage, withPath(error.what(), page->document->document->path()));
    }
}

ContentObject* Documents::acquireContent(PageObject* page) {
    checked(page);
    if (!page->content) {
        const Document& document = *page->document->document;
        try {
            PageContent read = document.readPage(page->index);
            // The page is counted when its content is read. If it is released and read again, the
            // tally's sets still hold it once.
            countPage(page->document->tally, page->index, read.text);
            // If readPage throws, `content` stays null and contentRefs is not raised.
            page->content = std::make_unique<ContentObject>(toContentObject(std::move(read)));
            contents_.insert(page->content.get());
        } catch (const ContentError& error) {
            throw ASHostException(kASErrBadPage, withPath(error.what(), document.path()));
        }
    }
    ++page->contentRefs;
    return page->content.get();
}

void Documents::releaseContent(PageObject* page) {
    checked(page);
    // The content is freed when its last reference goes; the page may live on through pageRefs.
    if (page->contentRefs > 0 && --page->contentRefs == 0) {
        contents_.erase(page->content.get());
        page->content.reset();
    }
    dropPageIfUnused(page);
}

OpenDocument* Documents::checked(OpenDocument* document) const {
    if (!documents_.contains(document)) throw ASHostException(kASErrBadParm, "not an open document");
    return document;
}

PageObject* Documents::checked(PageObject* page) const {
    if (!pages_.contains(page)) throw ASHostException(kASErrBadParm, "not an acquired page");
    return page;
}

const ContentObject* Documents::checked(const ContentObject* content) const {
    if (!contents_.contains(content)) throw ASHostException(kASErrBadParm, "not an acquired page content");
    return content;
}

void Documents::dropPageIfUnused(PageObject* page) {
    // Erasing from the document's map destroys the PageObject, so `page` must not be used after
    // this call drops it.
    if (page->pageRefs > 0 || page->contentRefs > 0) return;
    pages_.erase(page);
    page->document->pages.erase(page->index);
}

}  // namespace pdfhost
