/*
 * Tests the host's document layer as a plug-in reaches it. Each test gets the function tables
 * through the host's core table, opens a file into a view document, and walks pages and their
 * content elements through the read table, comparing what comes back as fixed-point values.
 * ScriptedDocuments gives the host an opener that knows only one two-page document, whose second
 * page cannot be read, so error codes and lifetimes can be checked without parsing PDF.
 * RealDocuments gives it the real opener and files written by the test PDF writer. Pages and
 * contents are acquired before use and released afterwards, and closing a document frees whatever
 * is still acquired.
 */
#include "documents.h"

#include <climits>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "ASExcept.h"
#include "ASHFTs.h"
#include "host.h"
#include "test_folders.h"
#include "test_pdf.h"

namespace pdfhost {
namespace {

using testing::TempFolder;

// The tables as a plug-in sees them.
struct Tables {
    // Every table is fetched by name at version 4.0 through the core table's extension manager,
    // the same route a loaded plug-in takes, so the lookup itself is exercised by every test that
    // builds a Tables.
    explicit Tables(Host& host) {
        const auto* core = reinterpret_cast<const ASCoreProcs*>(host.coreTable());
        const auto get = [&](const char* name) { return core->ASExtensionMgrGetHFT(core->ASAtomFromString(name), HFT_VERSION_4_0); };
        support = reinterpret_cast<const AcroSupportProcs*>(get("AcroSupport"));
        view = reinterpret_cast<const AcroViewProcs*>(get("AcroView"));
        model = reinterpret_cast<const PDModelProcs*>(get("PDModel"));
        content = reinterpret_cast<const PagePDEContentProcs*>(get("PagePDEContent"));
        read = reinterpret_cast<const PDFEditReadProcs*>(get("PDFEditRead"));
    }

    // Turns a platform path into a host path and opens it as a view document. The path is released
    // whether or not the open throws, and a host exception from a failed open is rethrown to the
    // test unchanged.
    AVDoc open(const std::string& file) const {
        ASPathName path = support->ASPathFromPlatformPath(const_cast<char*>(file.c_str()));
        ASFileSys fileSys = support->ASGetDefaultFileSys();
        AVDoc doc = nullptr;
        try {
            doc = view->AVDocOpenFromFile(path, fileSys, nullptr);
        } catch (...) {
            support->ASFileSysReleasePath(fileSys, path);
            throw;
        }
        support->ASFileSysReleasePath(fileSys, path);
        return doc;
    }

    // Filled once by the constructor and then only read, by walkPage and by the tests.
    const AcroSupportProcs* support;
    const AcroViewProcs* view;
    const PDModelProcs* model;
    const PagePDEContentProcs* content;
    const PDFEditReadProcs* read;
};

// What walkPage records of one content element. The runs, quads and matrices vectors run in
// parallel, with one entry per text run, and stay empty for elements that are not text; paint is
// set only for paths.
struct WalkedElement {
    ASInt32 kind;
    ASFixedRect box;
    ASInt32 paint;  // paths
    std::vector<std::string> runs;
    std::vector<ASFixedQuad> quads;
    std::vector<ASFixedMatrix> matrices;
};

// One page through the tables, as the plug-in walks it.
std::vector<WalkedElement> walkPage(const Tables& t, PDDoc doc, int index, ASFixedRect* box = nullptr) {
    // Acquires the page and then its content, and releases them in the reverse order at the end.
    // The crop box is read only when the caller passes somewhere to put it.
    PDPage page = t.model->PDDocAcquirePage(doc, index);
    if (box) t.model->PDPageGetCropBox(page, box);
    PDEContent content = t.content->PDPageAcquirePDEContent(page, nullptr);
    std::vector<WalkedElement> walked;
    for (ASInt32 e = 0; e < t.read->PDEContentGetNumElems(content); ++e) {
        PDEElement element = t.read->PDEContentGetElem(content, e);
        // Zero paint and empty vectors are the defaults for element kinds that don't fill them.
        WalkedElement out{t.read->PDEObjectGetType(element), {}, 0, {}, {}, {}};
        t.read->PDEElementGetBBox(element, &out.box);
        if (out.kind == kPDEPath) out.paint = t.read->PDEPathGetPaintOp(element);
        if (out.kind == kPDEText) {
            for (ASInt32 r = 0; r < t.read->PDETextGetNumRuns(element); ++r) {
                // Each run's text is sized from its byte count first and then filled. The check
                // that GetText returns that same count shows the two queries agree, which matters
                // for multi-byte UTF-8 runs such as the scripted second run.
                std::string text(t.read->PDETextGetNumBytes(element, kPDETextRun, r), '\0');
                EXPECT_EQ(t.read->PDETextGetText(element, kPDETextRun, r, reinterpret_cast<ASUns8*>(text.data())),
                          static_cast<ASInt32>(text.size()));
                out.runs.push_back(text);
                out.quads.emplace_back();
                t.read->PDETextGetQuad(element, kPDETextRun, r, &out.quads.back());
                out.matrices.emplace_back();
                t.read->PDETextGetTextMatrix(element, kPDETextRun, r, &out.matrices.back());
            }
        }
        walked.push_back(out);
    }
    t.content->PDPageReleasePDEContent(page, nullptr);
    t.model->PDPageRelease(page);
    return walked;
}

// A document made of given pages, for the table layer alone.
class ScriptedDocument : public Document {
public:
    // Pages are held by value and handed back as copies. A page with an empty element list stands
    // for an unreadable page.
    ScriptedDocument(std::string path, std::vector<PageContent> pages) : path_(std::move(path)), pages_(std::move(pages)) {}
    const std::string& path() const override { return path_; }
    int pageCount() const override { return static_cast<int>(pages_.size()); }
    Rect pageBox(int index) const override { return pages_.at(index).box; }
    // The thrown message gives a 1-based page number, so index 1 is reported as page 2.
    PageContent readPage(int index) const override {
        if (pages_.at(index).elements.empty()) throw ContentError("\"" + path_ + "\": page " + std::to_string(index + 1) + " cannot be read");
        return pages_.at(index);
    }

private:
    std::string path_;
    std::vector<PageContent> pages_;
};

// One 612 by 792 page holding a text of two runs, a path painted both ways, and an area covering
// the whole page. The fractional coordinates check that the fixed-point conversion keeps halves
// and quarters; for example, 100.5 becomes 100 × 65536 + 32768 = 0x648000.
PageContent scriptedPage() {
    PageContent page;
    page.box = {0, 792, 612, 0};
    Element text;
    text.kind = kTextElement;
    text.box = {72, 710, 200, 698};
    text.runs.push_back({"Name", {{72, 709}, {100.5, 709}, {72, 697}, {100.5, 697}}, {12, 0, 0, 12, 72, 700}});
    // The second run holds multi-byte UTF-8 sequences, so its byte length is larger than its
    // character count.
    text.runs.push_back({"caf\xc3\xa9 \xe4\xb8\xad", {{110, 709}, {150.25, 709}, {110, 697}, {150.25, 697}}, {1, 0, 0, 1, 0, 0}});
    Element path;
    path.kind = kPathElement;
    path.box = {71.5, 690.5, 300.5, 689.5};
    path.paint = kStroke | kFill;
    Element area;
    area.kind = kAreaElement;
    area.box = {0, 792, 612, 0};
    page.elements = {text, path, area};
    return page;
}

class ScriptedDocuments : public ::testing::Test {
protected:
    // The opener handed to the host. Only /docs/report.pdf exists, holding the scripted page and a
    // second 50 by 100 page whose empty element list makes it unreadable. Any other path throws
    // ContentError, which the host reports as kASErrFileOpen.
    static std::unique_ptr<Document> open(const std::string& path) {
        if (path == "/docs/report.pdf")
            return std::make_unique<ScriptedDocument>(path, std::vector<PageContent>{scriptedPage(), PageContent{{0, 100, 50, 0}, {}}});
        throw ContentError("Cannot open \"" + path + "\": the file does not exist");
    }

    // host is declared before t, so it is constructed first; the Tables constructor looks the
    // tables up in it.
    Host host{open};
    Tables t{host};
};

// toFixed converts to 16.16 fixed point, so 1 becomes 0x10000 and 10.25 becomes 655360 + 16384 =
// 0xA4000. Halves round away from zero (half a unit gives 1, minus half gives −1, 2.5 units gives
// 3), values outside the range clamp to INT32_MAX or INT32_MIN, and NaN gives 0.
TEST(FixedPoint, RoundsToNearestAndSaturates) {
    struct Case {
        double value;
        ASFixed expected;
    };
    const Case cases[] = {
        {0, 0},
        {1, 0x10000},
        {-1, -0x10000},
        {10.25, 0xA4000},
        {1.0 / 65536 * 0.49, 0},
        {1.0 / 65536 * 0.51, 1},
        {-1.0 / 65536 * 0.51, -1},
        {1.0 / 65536 * 0.5, 1},
        {-1.0 / 65536 * 0.5, -1},
        {1.0 / 65536 * 2.5, 3},
        {-1.0 / 65536 * 2.5, -3},
        {-1.0 / 65536 * 2.49, -2},
        {32767.999985, 0x7FFFFFFF},
        {-32768.0, INT32_MIN},
        {-32767.999985, -0x7FFFFFFF},
        {32767.99999, 0x7FFFFFFF},
        {1e12, INT32_MAX},
        {-1e12, INT32_MIN},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(toFixed(c.value), c.expected) << c.value;
}

// The crop box and every coordinate come back shifted into 16.16, so 792 points reads as 792 <<
// 16.
TEST_F(ScriptedDocuments, ThePageReadsThroughTheTablesAsFixedValues) {
    AVDoc avDoc = t.open("/docs/report.pdf");
    PDDoc doc = t.view->AVDocGetPDDoc(avDoc);
    EXPECT_EQ(t.model->PDDocGetNumPages(doc), 2);
    ASFixedRect box{};
    const std::vector<WalkedElement> walked = walkPage(t, doc, 0, &box);
    EXPECT_EQ(box.top, 792 << 16);
    EXPECT_EQ(box.right, 612 << 16);
    ASSERT_EQ(walked.size(), 3u);

    EXPECT_EQ(walked[0].kind, kPDEText);
    EXPECT_EQ(walked[0].runs, (std::vector<std::string>{"Name", "caf\xc3\xa9 \xe4\xb8\xad"}));
    EXPECT_EQ(walked[0].quads[0].tr.h, toFixed(100.5));
    EXPECT_EQ(walked[0].quads[1].br.h, toFixed(150.25));
    EXPECT_EQ(walked[0].quads[0].bl.v, 697 << 16);
    EXPECT_EQ(walked[0].matrices[0].a, 12 << 16);
    EXPECT_EQ(walked[0].matrices[0].v, 700 << 16);

    EXPECT_EQ(walked[1].kind, kPDEPath);
    // The path's paint comes through as the combined stroke-and-fill value it was scripted with.
    EXPECT_EQ(walked[1].paint, 3);
    EXPECT_EQ(walked[1].box.left, toFixed(71.5));
    EXPECT_EQ(walked[1].box.bottom, toFixed(689.5));
    EXPECT_EQ(walked[2].kind, kPDEArea);
    // Everything walkPage acquired is already released, so the close reports success.
    EXPECT_TRUE(t.view->AVDocClose(avDoc, true));
}

// Every misuse has to surface as an ASHostException carrying the code a plug-in would test for; a
// call that returns normally counts as a failure.
TEST_F(ScriptedDocuments, WrongUseRaisesHostExceptions) {
    AVDoc avDoc = t.open("/docs/report.pdf");
    PDDoc doc = t.view->AVDocGetPDDoc(avDoc);
    PDPage page = t.model->PDDocAcquirePage(doc, 0);
    // This page and its content stay acquired across all the cases and are released only at the
    // end.
    PDEContent content = t.content->PDPageAcquirePDEContent(page, nullptr);
    PDEElement text = t.read->PDEContentGetElem(content, 0);
    PDEElement path = t.read->PDEContentGetElem(content, 1);
    ASFixedQuad quad;

    struct Case {
        const char* what;
        std::function<void()> call;
        ASInt32 code;
    };
    const Case cases[] = {
        {"a page before the first", [&] { t.model->PDDocAcquirePage(doc, -1); }, kASErrBadPage},
        {"a page after the last", [&] { t.model->PDDocAcquirePage(doc, 2); }, kASErrBadPage},
        {"a page that cannot be read", [&] {
             // The second page is acquired, but reading its content fails, and that is reported as
             // a bad page rather than a bad parameter. The page acquired here is left for the
             // document's close to free.
             PDPage second = t.model->PDDocAcquirePage(doc, 1);
             t.content->PDPageAcquirePDEContent(second, nullptr);
         }, kASErrBadPage},
        {"an element index out of range", [&] { t.read->PDEContentGetElem(content, 3); }, kASErrBadParm},
        {"a run index out of range", [&] { t.read->PDETextGetQuad(text, kPDETextRun, 2, &quad); }, kASErrBadParm},
        {"a query that counts characters", [&] { t.read->PDETextGetNumBytes(text, 0, 0); }, kASErrBadParm},
        {"the paint of a text", [&] { t.read->PDEPathGetPaintOp(text); }, kASErrBadParm},
        {"the runs of a path", [&] { t.read->PDETextGetNumRuns(path); }, kASErrBadParm},
        {"a path from no text", [&] { t.support->ASPathFromPlatformPath(nullptr); }, kASErrBadParm},
        {"a document that is not open", [&] { t.model->PDDocGetNumPages(reinterpret_cast<PDDoc>(&quad)); }, kASErrBadParm},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const ASHostException& error) {
            EXPECT_EQ(error.code(), c.code) << c.what << ": " << error.what();
        }
    }
    // Besides the code, the message names the document, the 1-based page asked for, and the page
    // count.
    try {
        t.model->PDDocAcquirePage(doc, 2);
    } catch (const ASHostException& error) {
        EXPECT_STREQ(error.what(), "/docs/report.pdf: there is no page 3 (the document has 2)");
    }
    t.content->PDPageReleasePDEContent(page, nullptr);
    t.model->PDPageRelease(page);
    // A page acquired once and released once is gone, so a second release is refused rather than
    // ignored.
    EXPECT_THROW(t.model->PDPageRelease(page), ASHostException) << "released twice";
    EXPECT_TRUE(t.view->AVDocClose(avDoc, true));
    // Once the view document is closed, its handle is no longer known to the host.
    EXPECT_THROW(t.view->AVDocGetPDDoc(avDoc), ASHostException) << "closed";
}

// Acquisitions are counted: the same page or content handle comes back each time, and each acquire
// needs its own release. The content keeps its page alive, so after both page releases the content
// can still be released once and still answers. Only when its last release goes do both the
// content and the page become unknown.
TEST_F(ScriptedDocuments, PagesAndContentsLiveWhileAcquiredAndGoWithTheirDocument) {
    AVDoc avDoc = t.open("/docs/report.pdf");
    PDDoc doc = t.view->AVDocGetPDDoc(avDoc);
    PDPage page = t.model->PDDocAcquirePage(doc, 0);
    EXPECT_EQ(t.model->PDDocAcquirePage(doc, 0), page) << "one page object per page";
    PDEContent content = t.content->PDPageAcquirePDEContent(page, nullptr);
    EXPECT_EQ(t.content->PDPageAcquirePDEContent(page, nullptr), content);
    t.model->PDPageRelease(page);
    t.model->PDPageRelease(page);
    t.content->PDPageReleasePDEContent(page, nullptr);
    EXPECT_EQ(t.read->PDEContentGetNumElems(content), 3) << "still acquired once";
    t.content->PDPageReleasePDEContent(page, nullptr);
    EXPECT_THROW(t.read->PDEContentGetNumElems(content), ASHostException);
    EXPECT_THROW(t.model->PDPageRelease(page), ASHostException);

    // What a failed page leaves acquired is freed when the document closes.
    PDPage kept = t.model->PDDocAcquirePage(doc, 0);
    // This page and content are never released. Closing the document has to free them, after which
    // the page handle is refused.
    t.content->PDPageAcquirePDEContent(kept, nullptr);
    t.view->AVDocClose(avDoc, true);
    EXPECT_THROW(t.model->PDPageRelease(kept), ASHostException);
}

// The opener's ContentError becomes kASErrFileOpen with the opener's message kept word for word,
// and no document is left in the open list.
TEST_F(ScriptedDocuments, OpenFailuresNameTheFile) {
    try {
        t.open("/docs/missing.pdf");
        FAIL() << "no exception";
    } catch (const ASHostException& error) {
        EXPECT_EQ(error.code(), kASErrFileOpen);
        EXPECT_STREQ(error.what(), "Cannot open \"/docs/missing.pdf\": the file does not exist");
    }
    EXPECT_TRUE(host.documents().openDocuments().empty());
}

// Through the real content model, on PDFs made by the test writer.
class RealDocuments : public ::testing::Test {
protected:
    TempFolder folder;
    // The host opens files with Document::Open, the real content model, and each file lives in the
    // fixture's temporary folder.
    Host host{[](const std::string& path) { return Document::Open(path); }};
    Tables t{host};
};

// One page with a caption and a two-by-two ruled table, then a blank 842 by 595 page. The walk
// must yield the text runs in drawing order and one stroked path per rule.
TEST_F(RealDocuments, ARuledTableAndTextComeThroughTheTables) {
    using namespace gridwise::testpdf;
    gridwise::testpdf::Document pdf;
    Page& page = pdf.addPage();
    page.text(Font::kHelvetica, 10, 72, 740, "caf\u00e9 report");
    page.ruledTable({.left = 72, .top = 700, .columnWidths = {100, 80}, .cells = {{"Name", "Qty"}, {"Bolt", "12"}}});
    pdf.addPage(842, 595);
    const std::string file = folder.file("table.pdf");
    pdf.save(file);

    AVDoc avDoc = t.open(file);
    PDDoc doc = t.view->AVDocGetPDDoc(avDoc);
    ASSERT_EQ(t.model->PDDocGetNumPages(doc), 2);
    ASFixedRect box{};
    const std::vector<WalkedElement> walked = walkPage(t, doc, 0, &box);
    EXPECT_EQ(box.right, 612 << 16);
    EXPECT_EQ(box.top, 792 << 16);

    std::vector<std::string> texts;
    int strokedRules = 0;
    for (const WalkedElement& element : walked) {
        // Runs from all text elements are gathered in element order, so the check does not depend
        // on how the content model groups runs into elements.
        texts.insert(texts.end(), element.runs.begin(), element.runs.end());
        if (element.kind == kPDEPath && element.paint == kPDEStroke) ++strokedRules;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"caf\xc3\xa9 report", "Name", "Qty", "Bolt", "12"}));
    EXPECT_EQ(strokedRules, 6) << "three rules across, three down";
    ASSERT_FALSE(walked.empty());
    ASSERT_EQ(walked[0].kind, kPDEText);
    // With size 10 at baseline 740, the first run's quad spans from 737.5 to 747.5.
    const ASFixedQuad& quad = walked[0].quads[0];
    EXPECT_EQ(quad.bl.h, 72 << 16);
    EXPECT_EQ(quad.bl.v, toFixed(740 - 2.5)) << "a quarter of the size below the baseline";
    EXPECT_EQ(quad.tl.v, toFixed(740 + 7.5)) << "three quarters above";
    // The font size is not folded into this text matrix, so its scale stays at one, unlike the
    // scripted run whose matrix carried 12.
    EXPECT_EQ(walked[0].matrices[0].a, fixedOne);
    EXPECT_EQ(walked[0].matrices[0].d, fixedOne);

    // Only the crop box of the second page is checked; its walked elements are discarded.
    walkPage(t, doc, 1, &box);
    EXPECT_EQ(box.right, 842 << 16);
    EXPECT_EQ(box.top, 595 << 16);
    t.view->AVDocClose(avDoc, true);
}

// Each file has to fail to open with the expected code, and the message has to contain both the
// file path and a phrase giving the reason. A password-protected file counts as a bad file, just
// like a damaged one or a text file.
TEST_F(RealDocuments, FilesThatCannotBeOpenedRaiseAClearHostException) {
    using namespace gridwise::testpdf;
    gridwise::testpdf::Document locked;
    locked.addPage().text(Font::kHelvetica, 10, 72, 700, "secret");
    locked.save(folder.file("locked.pdf"), {.userPassword = "secret"});
    writeDamagedPdf(folder.file("damaged.pdf"));
    writeTextFile(folder.file("notes.pdf"), "just some notes\n");

    struct Case {
        std::string file;
        ASInt32 code;
        const char* reason;
    };
    const Case cases[] = {
        {folder.file("missing.pdf"), kASErrFileOpen, "does not exist"},
        {folder.file("damaged.pdf"), kASErrBadFile, "damaged"},
        {folder.file("notes.pdf"), kASErrBadFile, "not a PDF"},
        {folder.file("locked.pdf"), kASErrBadFile, "password"},
    };
    for (const Case& c : cases) {
        try {
            t.open(c.file);
            ADD_FAILURE() << c.file << " opened";
        } catch (const ASHostException& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.code(), c.code) << message;
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    // None of the failed opens may leave a document registered with the host.
    EXPECT_TRUE(host.documents().openDocuments().empty());
}

}  // namespace
}  // namespace pdfhost
