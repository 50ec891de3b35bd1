#include "page_content.h"

#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>

#include "content_device.h"
#include "read_ahead.h"
#include "scan_source.h"
#include "scanned_page.h"

namespace pdfhost {
namespace {

// Maps Poppler's device space to page space: an optional quarter turn (for
// pages whose text runs up or down), then a shift that puts the displayed
// page's lower-left corner where the crop box's lower-left corner lies in
// user space. An unrotated page thus keeps its own user-space coordinates.
struct PageTransform {
    Matrix m;

    Point apply(Point p) const { return {m.a * p.h + m.c * p.v + m.h, m.b * p.h + m.d * p.v + m.v}; }

    Rect apply(const Rect& r) const {
        const Point a = apply(Point{r.left, r.bottom});
        const Point b = apply(Point{r.right, r.top});
        return {std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h), std::min(a.v, b.v)};
    }

    Quad apply(const Quad& q) const { return {apply(q.tl), apply(q.tr), apply(q.bl), apply(q.br)}; }
};

PageTransform pageTransform(const ContentDevice& device, const PDFRectangle& cropBox) {
    const TextDirections& d = device.directions();
    const double width = device.pageWidth();
    const double height = device.pageHeight();
    Matrix m;  // identity: the text already runs left to right
    if (d.up + d.down > d.left + d.right) {
        if (d.up >= d.down)
            m = {0, -1, 1, 0, 0, width};  // a quarter turn clockwise: up becomes right
        else
            m = {0, 1, -1, 0, height, 0};  // a quarter turn counter-clockwise: down becomes right
    }
    m.h += cropBox.x1;
    m.v += cropBox.y1;
    return {m};
}

void toPageSpace(std::vector<Element>& elements, const PageTransform& transform) {
    for (Element& element : elements) {
        element.box = transform.apply(element.box);
        for (TextRun& run : element.runs) run.quad = transform.apply(run.quad);
    }
}

bool refuseAnnotation(Annot*, void*) { return false; }

void ensureGlobalParams() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!globalParams) globalParams = std::make_unique<GlobalParams>();
        globalParams->setErrQuiet(true);
    });
}

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw ContentError("Cannot open \"" + path + "\": " + reason);
}

// Reads the whole file at once (Poppler reads a file stream in small
// pieces, one system call each, which costs more than the walk itself),
// after telling apart what Poppler would report less clearly: a missing
// file, a folder, an unreadable file.
std::string readPdfFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) fail(path, "the file does not exist");
    if (fs::is_directory(status)) fail(path, "it is a folder, not a file");
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) fail(path, "the file cannot be read");
    const std::streamoff size = in.tellg();
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    in.seekg(0);
    if (size < 0 || !in.read(bytes.data(), size)) fail(path, "the file cannot be read");
    return bytes;
}

bool stopRequested(void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load(); }

// One Poppler document over the file's bytes and the device that records its
// pages. Poppler's document is not safe to share between threads, so each
// thread that reads pages has a reader of its own.
class PageReader {
public:
    PageReader(const std::string& path, std::shared_ptr<const std::string> bytes, const std::string& password,
               const ScanReading& scans)
        : bytes_(std::move(bytes)), scans_(scans) {
        ensureGlobalParams();
        std::optional<GooString> given;
        if (!password.empty()) given.emplace(password);
        doc_ = std::make_unique<PDFDoc>(
            new MemStream(bytes_->data(), 0, static_cast<Goffset>(bytes_->size()), Object(objNull)), given, given);
        if (!doc_->isOk()) {
            if (doc_->getErrorCode() == errEncrypted)
                fail(path, password.empty() ? "needs a password" : "wrong password");
            fail(path, "the file is damaged");
        }
        if (doc_->getNumPages() <= 0) fail(path, "the file is damaged (it has no pages)");
    }

    int pageCount() const { return doc_->getNumPages(); }

    // Reads a page; a set `stop` makes Poppler give up the page early.
    PageContent read(const std::string& path, int pageIndex, const std::atomic<bool>* stop = nullptr) {
        if (pageIndex < 0 || pageIndex >= pageCount())
            throw ContentError("\"" + path + "\" has no page " + std::to_string(pageIndex + 1));
        Page* page = doc_->getPage(pageIndex + 1);
        if (!page) throw ContentError("\"" + path + "\": page " + std::to_string(pageIndex + 1) + " cannot be read");
        doc_->displayPageSlice(&device_, pageIndex + 1, 72, 72, 0, false, true, false, -1, -1, -1, -1,
                               stop ? stopRequested : nullptr, const_cast<std::atomic<bool>*>(stop),
                               refuseAnnotation, nullptr);
        const PageTransform transform = pageTransform(device_, *page->getCropBox());
        PageContent content;
        content.box = transform.apply(Rect{0, device_.pageHeight(), device_.pageWidth(), 0});
        content.elements = device_.takeElements();
        toPageSpace(content.elements, transform);
        content.text = pageText(content);
        scans_.read(*doc_, pageIndex, device_.imageDpi(), content, stop);
        return content;
    }

private:
    std::shared_ptr<const std::string> bytes_;  // read by doc_, so it outlives it
    std::unique_ptr<PDFDoc> doc_;
    ContentDevice device_;
    ScanSource scans_;
};

// Pages read ahead of the walk: enough to keep the workers busy while the
// caller works on a page, few enough to keep memory small.
constexpr int kReadAheadDepth = 4;
// Each reader holds a Poppler document of its own: a bound on their memory
// on machines with many processors.
constexpr int kMostReaders = 4;

// One reader for each processor the process may run on but one, which the
// caller's walk and the engine's analysis of the pages share.
int ReadersForProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int processors = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return std::clamp(processors - 1, 1, kMostReaders);
}

class PopplerDocument final : public Document {
public:
    PopplerDocument(std::string path, std::string bytes, const std::string& password, const ScanReading& scans)
        : path_(std::move(path)),
          bytes_(std::make_shared<const std::string>(std::move(bytes))),
          password_(password),
          scans_(scans),
          reader_(path_, bytes_, password_, scans_) {}

    const std::string& path() const override { return path_; }
    int pageCount() const override { return reader_.pageCount(); }
    // A caller asks for a page's box and then for its content, and the box
    // depends on the content's direction: the box of the last page read is
    // kept, and content read for a box is kept until it is asked for.
    Rect pageBox(int pageIndex) const override {
        if (cachedIndex_ != pageIndex) {
            pending_ = fetch(pageIndex);
            cachedIndex_ = pageIndex;
            cachedBox_ = pending_->box;
        }
        return cachedBox_;
    }

    PageContent readPage(int pageIndex) const override {
        if (pending_ && cachedIndex_ == pageIndex) {
            PageContent content = std::move(*pending_);
            pending_.reset();
            return content;
        }
        PageContent content = fetch(pageIndex);
        cachedIndex_ = pageIndex;
        cachedBox_ = content.box;
        pending_.reset();
        return content;
    }

    void readAhead() override { readAheadWanted_ = true; }

private:
    // The worker starts at the first page asked for once read-ahead is
    // wanted, so a document that is only looked at never starts one.
    PageContent fetch(int pageIndex) const {
        if (readAheadWanted_ && !ahead_) ahead_ = startReadAhead();
        if (ahead_)
            if (std::optional<PageContent> content = ahead_->take(pageIndex)) return std::move(*content);
        return reader_.read(path_, pageIndex);
    }

    std::unique_ptr<PageReadAhead> startReadAhead() const {
        const int readers = ReadersForProcessors();
        return std::make_unique<PageReadAhead>(
            pageCount(), std::max(kReadAheadDepth, readers),
            [path = path_, bytes = bytes_, password = password_, scans = scans_](const std::atomic<bool>& stop) {
                auto reader = std::make_shared<PageReader>(path, bytes, password, scans);
                return [reader, path, &stop](int pageIndex) { return reader->read(path, pageIndex, &stop); };
            },
            readers);
    }

    std::string path_;
    std::shared_ptr<const std::string> bytes_;
    std::string password_;  // for the read-ahead's own reader
    ScanReading scans_;
    mutable PageReader reader_;
    mutable int cachedIndex_ = -1;
    mutable Rect cachedBox_;
    mutable std::optional<PageContent> pending_;
    bool readAheadWanted_ = false;
    mutable std::unique_ptr<PageReadAhead> ahead_;  // last, so that its worker stops first
};

}  // namespace

std::unique_ptr<Document> Document::Open(const std::string& path, const std::string& password,
                                         const ScanReading& scans) {
    return FromBytes(path, readPdfFile(path), password, scans);
}

std::unique_ptr<Document> Document::FromBytes(const std::string& path, std::string bytes, const std::string& password,
                                              const ScanReading& scans) {
    // Readers accept a header anywhere in the first kilobyte.
    if (std::string_view(bytes).substr(0, 1024).find("%PDF-") == std::string_view::npos)
        fail(path, "not a PDF file");
    return std::make_unique<PopplerDocument>(path, std::move(bytes), password, scans);
}

}  // namespace pdfhost
