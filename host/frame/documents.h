#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ASTypes.h"
#include "content/page_content.h"

namespace pdfhost {

// Opens a document for reading; raises ContentError when it cannot.
using DocumentOpener = std::function<std::unique_ptr<Document>(const std::string& path)>;

// Rounds to the nearest 16.16 fixed value, saturating at the ends of its range.
ASFixed toFixed(double value);
ASFixedRect toFixed(const Rect& rect);
ASFixedQuad toFixed(const Quad& quad);
ASFixedMatrix toFixed(const Matrix& matrix);

struct RunObject {
    std::string text;
    ASFixedQuad quad;
    ASFixedMatrix matrix;
};

struct ElementObject {
    ASInt32 kind;
    ASFixedRect box;
    ASInt32 paint;
    std::vector<RunObject> runs;
};

struct ContentObject {
    std::vector<ElementObject> elements;
};

struct OpenDocument;

struct PageObject {
    OpenDocument* document = nullptr;
    int index = 0;
    int pageRefs = 0;
    int contentRefs = 0;
    std::unique_ptr<ContentObject> content;
};

// What the pages of a document read so far held, by where their text came
// from (a page read twice counts once).
struct PageTextTally {
    std::set<int> withText;  // 0-based: a text layer, or a scan whose text was read
    std::set<int> read;      // scans whose text was read
    std::set<int> scanned;   // scans left unread
};

// One open document: what AVDoc and PDDoc handles point to.
struct OpenDocument {
    std::unique_ptr<Document> document;
    std::map<int, std::unique_ptr<PageObject>> pages;  // pages acquired and not yet released
    PageTextTally tally;
};

// The page content as the SDK hands it over; its texts are moved, not copied.
ContentObject toContentObject(PageContent&& page);

// The open documents and the pages and contents acquired from them. Every
// operation checks its handle and raises ASHostException on a stale or
// foreign one; what a plug-in never releases is freed with its document.
class Documents {
public:
    explicit Documents(DocumentOpener opener) : opener_(std::move(opener)) {}

    OpenDocument* open(const std::string& path);
    void close(OpenDocument* document);
    int pageCount(OpenDocument* document) const;

    PageObject* acquirePage(OpenDocument* document, int index);
    void releasePage(PageObject* page);
    ASFixedRect pageBox(PageObject* page) const;
    ContentObject* acquireContent(PageObject* page);
    void releaseContent(PageObject* page);

    OpenDocument* checked(OpenDocument* document) const;
    PageObject* checked(PageObject* page) const;
    const ContentObject* checked(const ContentObject* content) const;
    const std::vector<OpenDocument*>& openDocuments() const { return order_; }

    // Told of every document opened (true) and before every close (false).
    void setListener(std::function<void(OpenDocument&, bool opened)> listener) {
        listener_ = std::move(listener);
    }
    // Told of every document before it closes, with what its pages held.
    void setTallyListener(std::function<void(const std::string& path, const PageTextTally&)> listener) {
        tallyListener_ = std::move(listener);
    }

private:
    void dropPageIfUnused(PageObject* page);

    DocumentOpener opener_;
    std::map<OpenDocument*, std::unique_ptr<OpenDocument>> documents_;
    std::vector<OpenDocument*> order_;
    std::set<PageObject*> pages_;
    std::set<const ContentObject*> contents_;
    std::function<void(OpenDocument&, bool)> listener_;
    std::function<void(const std::string&, const PageTextTally&)> tallyListener_;
};

}  // namespace pdfhost
