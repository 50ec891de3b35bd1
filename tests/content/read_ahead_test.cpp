// Reading pages ahead on a worker thread: the pages and errors a caller gets
// are those it gets without read-ahead, whatever order it asks in, and the
// worker stays within its bound and stops with its document.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <set>
#include <variant>

#include "content_fixture.h"
#include "read_ahead.h"

namespace content_test {
namespace {

using gridwise::testpdf::Document;
using gridwise::testpdf::RuledTable;

// A page read, or the message of the error it raised.
using Outcome = std::variant<std::vector<Seen>, std::string>;

Outcome outcomeOf(const std::function<pdfhost::PageContent()>& read) {
    try {
        return seen(read());
    } catch (const pdfhost::ContentError& error) {
        return std::string(error.what());
    }
}

// Five pages, each a small ruled table naming its page; the page tree's
// third entry points to an object the file does not have.
std::string fivePagesTheThirdDamaged() {
    Document pdf;
    for (int page = 1; page <= 5; ++page) {
        RuledTable table;
        table.columnWidths = {100, 80};
        table.cells = {{"Page", std::to_string(page)}, {"Rows", "two"}};
        pdf.addPage().ruledTable(table);
    }
    std::string bytes = pdf.bytes();
    std::smatch kids;
    EXPECT_TRUE(std::regex_search(bytes, kids, std::regex(R"(/Kids \[\d+ 0 R \d+ 0 R (\d+) 0 R)")));
    bytes.replace(kids.position(1), kids.length(1), std::string(kids.length(1), '9'));
    return bytes;
}

TEST_F(ContentTest, ReadAheadGivesThePagesAndErrorsOfReadingAlone) {
    const std::string path = file("damaged-third-page.pdf");
    gridwise::testpdf::writeTextFile(path, fivePagesTheThirdDamaged());
    struct Case {
        const char* name;
        std::vector<int> pages;
        bool boxFirst;  // as the host's page handles do: the box, then the content
    };
    const Case cases[] = {
        {"box, then content, page by page", {0, 1, 2, 3, 4}, true},
        {"content page by page", {0, 1, 2, 3, 4}, false},
        {"skipping forward", {0, 3, 4}, true},
        {"going back and asking twice", {4, 1, 1, 2, 0}, false},
    };
    // Poppler leaves the broken entry out of the page tree, so the pages
    // after it move up one and the last page is the one that fails.
    const auto pageNamed = [](const std::string& number) {
        return [number](const Outcome& outcome) {
            return std::holds_alternative<std::vector<Seen>>(outcome) &&
                   std::get<std::vector<Seen>>(outcome).at(7).text == number;
        };
    };
    const std::vector<std::function<bool(const Outcome&)>> kWalked = {
        pageNamed("1"), pageNamed("2"), pageNamed("4"), pageNamed("5"),
        [&](const Outcome& outcome) { return outcome == Outcome("\"" + path + "\": page 5 cannot be read"); }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto alone = pdfhost::Document::Open(path);
        const auto ahead = pdfhost::Document::Open(path);
        ahead->readAhead();
        for (int page : c.pages) {
            SCOPED_TRACE(page);
            const auto read = [&](pdfhost::Document& document) {
                return outcomeOf([&] {
                    if (c.boxFirst) document.pageBox(page);
                    return document.readPage(page);
                });
            };
            const Outcome expected = read(*alone);
            EXPECT_EQ(read(*ahead), expected);
            if (c.pages.size() == 5) {
                EXPECT_TRUE(kWalked[page](expected));
            }
        }
    }
}

TEST_F(ContentTest, ClosingADocumentStopsItsReadAhead) {
    const std::string path = file("report.pdf");
    gridwise::testpdf::tableReport(40).save(path);
    // Pages read before the document closes: none, one (the worker is
    // reading the next ones), and a stretch of the walk.
    for (const int pagesRead : {0, 1, 12}) {
        SCOPED_TRACE(pagesRead);
        auto document = pdfhost::Document::Open(path);
        document->readAhead();
        for (int page = 0; page < pagesRead; ++page) EXPECT_FALSE(document->readPage(page).elements.empty());
        document.reset();
    }
}

// A reader for the worker that notes which pages it read; the test waits for
// a page to be read without any timing.
class NotingReader {
public:
    pdfhost::PageReadAhead::ReaderMaker maker() {
        return [this](const std::atomic<bool>& stop) -> pdfhost::PageReadAhead::Reader {
            return [this, &stop](int page) { return read(page, stop); };
        };
    }

    void waitForRead(int page) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return read_.contains(page); });
    }

    std::set<int> pagesRead() {
        const std::lock_guard lock(mutex_);
        return read_;
    }

    // The page that, once started, is read until the read-ahead stops.
    int endless = -1;

private:
    pdfhost::PageContent read(int page, const std::atomic<bool>& stop) {
        {
            const std::lock_guard lock(mutex_);
            read_.insert(page);
        }
        changed_.notify_all();
        while (page == endless && !stop) std::this_thread::yield();
        pdfhost::PageContent content;
        content.box.right = page;
        return content;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<int> read_;
};

TEST(PageReadAhead, ReadsAtMostItsDepthBeyondThePageTaken) {
    NotingReader reader;
    pdfhost::PageReadAhead ahead(100, 3, reader.maker());
    // Each page taken lets the worker read one page further, and no more.
    for (int page = 10; page < 60; ++page) {
        EXPECT_EQ(ahead.take(page)->box.right, page);
        reader.waitForRead(page + 3);
        EXPECT_EQ(*reader.pagesRead().rbegin(), page + 3);
    }
    EXPECT_EQ(*reader.pagesRead().begin(), 10);
    EXPECT_FALSE(ahead.take(100));
    EXPECT_FALSE(ahead.take(-1));
}

// Several workers, each with a reader of its own, read the pages in page
// order: every take gets its own page, forward, skipping and going back,
// and no worker reads beyond the bound of the last page taken.
TEST(PageReadAhead, SeveralWorkersGiveEachPageAndKeepTheBound) {
    for (int workers : {2, 3}) {
        SCOPED_TRACE(workers);
        NotingReader reader;
        pdfhost::PageReadAhead ahead(100, 4, reader.maker(), workers);
        int highest = 0;
        for (int page : {0, 1, 2, 3, 4, 5, 6, 7, 20, 21, 22, 5, 6, 90, 99}) {
            EXPECT_EQ(ahead.take(page)->box.right, page);
            highest = std::max(highest, page);
            reader.waitForRead(std::min(page + 4, 99));
            EXPECT_LE(*reader.pagesRead().rbegin(), std::min(highest + 4, 99));
        }
    }
}

TEST(PageReadAhead, AReaderThatCannotBeMadeLeavesTheReadingToTheCaller) {
    pdfhost::PageReadAhead ahead(5, 2, [](const std::atomic<bool>&) -> pdfhost::PageReadAhead::Reader {
        throw pdfhost::ContentError("no second reader");
    });
    EXPECT_FALSE(ahead.take(0));
    pdfhost::PageReadAhead several(5, 2, [](const std::atomic<bool>&) -> pdfhost::PageReadAhead::Reader {
        throw pdfhost::ContentError("no reader at all");
    }, 3);
    EXPECT_FALSE(several.take(0));
}

TEST(PageReadAhead, EndingStopsThePageTheWorkerIsReading) {
    NotingReader reader;
    reader.endless = 1;
    {
        pdfhost::PageReadAhead ahead(10, 2, reader.maker());
        EXPECT_EQ(ahead.take(0)->box.right, 0);
        reader.waitForRead(1);
    }
    EXPECT_EQ(reader.pagesRead(), (std::set<int>{0, 1}));
}

}  // namespace
}  // namespace content_test
