/*
 * Tests how the plug-in walks one page and hands its content to the engine: the rounding of fixed
 * values, heights turned into distances from the box top, and the records the stub engine
 * receives. ExtractPageTest binds the stub and clears events, so each walk's list holds host
 * acquisitions and releases interleaved with the stub's recorded engine calls.
 */
#include "page_walk.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "plugin_fixture.h"

namespace gridwise::plugin::testing {
namespace {

TEST(RoundFixedTest, RoundsHalvesUpAndKeepsSixteenBits) {
    struct Case {
        ASFixed value;
        int32_t rounded;
    };
    const Case cases[] = {
        {Fixed(10.5), 11},   {Fixed(-10.5), -10}, {Fixed(2.5), 3},         {Fixed(-2.5), -2},
        {Fixed(-2.75), -3},  {Fixed(2.49), 2},    {Fixed(0), 0},           {Fixed(32767), 32767},
        {Fixed(-32768), -32768},
        // Beyond 16 bits the result wraps: 32767.5 rounds to 32768, kept as
        // -32768; 40000 (whose fixed value already wraps in 32 bits) as -25536.
        {Fixed(32767.5), -32768}, {ASInt32ToFixed(40000), -25536},
    };
    // Halves round toward positive infinity: 10.5 becomes 11 but -10.5 becomes -10, and -2.75
    // becomes -3.
    for (const Case& c : cases) EXPECT_EQ(RoundFixed(c.value), c.rounded) << c.value / 65536.0;
}

TEST(FromTopTest, MeasuresDownFromTheBoxTop) {
    struct Case {
        double boxTop;
        double value;
        int32_t fromTop;
    };
    // Each result is boxTop minus value, rounded as above: 792 - 791.5 = 0.5 gives 1, and 0 - 10.5
    // = -10.5 gives -10.
    const Case cases[] = {
        {792, 720, 72},   {792, 800, -8},     {792, 791.5, 1},     {792, 781.5, 11},
        {0, 10.5, -10},   {0, -2.5, 3},       {0, 2.75, -3},
        // 30000 - (-10000) = 40000 points, which arrives as -25536.
        {30000, -10000, -25536},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromTop(Fixed(c.boxTop), Fixed(c.value)), c.fromTop) << c.boxTop << " " << c.value;
}

class ExtractPageTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        LoadPlugin();
        library = OpenEngine(kStubEngineFolder);
        ASSERT_TRUE(library);
        // An empty list means every engine entry was found.
        ASSERT_EQ(BindEngine(library.get(), engine), std::vector<std::string>{});
        host.events.clear();
    }
    void TearDown() override {
        // The null check is needed because a failed bind in SetUp leaves the entry null. The
        // library is dropped before the base TearDown runs its host checks.
        if (engine.EndPdfConvert != nullptr) engine.EndPdfConvert();  // the stub frees what it kept
        library.reset();
        PluginTest::TearDown();
    }

    // Walks page `pageIndex` of a document of `pages`; answers the events.
    std::vector<std::string> Walk(std::vector<FakePage> pages, int32_t pageIndex) {
        host.documents["/docs/walk.pdf"] = FakeDocument{std::move(pages)};
        PDDoc doc = host.OpenDocument("/docs/walk.pdf");
        // A host exception becomes a "raised" event, and the document is closed either way, so the
        // fixture's open-document check still holds.
        try {
            ExtractPage(doc, pageIndex, engine);
        } catch (const ASHostException& error) {
            host.events.push_back(std::string("raised ") + error.what());
        }
        host.CloseDocument(doc);
        return host.events;
    }

    LibraryHandle library;
    EngineEntries engine;
};

TEST_F(ExtractPageTest, HandsOverTextRunsAndPathsInContentOrder) {
    FakePage page;
    FakeRun upsideDown = TextRun("Total", 200, 500, 180, 520, -10);
    page.elements = {
        TextElement({TextRun("Name", 72, 720.5, 100.4, 708), TextRun("", 0, 0, 0, 0), TextRun(" x ", 110, 720, 118, 708)}),
        PathElement(70, 730.25, 300.5, 729.75),
        OtherElement(kPDEImage),
        TextElement({}),
        PathElement(70, 600, 300, 599, 0),
        TextElement({upsideDown}),
        OtherElement(kPDEShading),
        PathElement(100, 400, 200, 300, kPDEStroke | kPDEFill),
    };
    // Heights are measured from the box top 792 and rounded halves up: 720.5 gives 71.5, then 72.
    // Element numbers count every element, so the image, the empty text and the shading send
    // nothing but elements 4, 5 and 7 keep their positions. Paint arrives as 1 for the default
    // stroke and 3 for stroke with fill.
    const std::vector<std::string> expected = {
        "acquire page 2",
        "acquire content 2",
        "AddPageInfo 2 box 0 792 612 0",
        "AddTextInfo 2 'Name' 72 72 100 84 scale 12 12 run 0 element 0 page 2",
        "AddTextInfo 2 '' 0 792 0 792 scale 12 12 run 1 element 0 page 2",
        "AddTextInfo 2 ' x ' 110 72 118 84 scale 12 12 run 2 element 0 page 2",
        "AddPathInfo 2 70 62 301 62 paint 1 element 1 page 2",
        "AddPathInfo 2 70 192 300 193 paint 0 element 4 page 2",
        // Corners are kept as the quadrilateral gives them, not reordered.
        "AddTextInfo 2 'Total' 200 292 180 272 scale -10 -10 run 0 element 5 page 2",
        "AddPathInfo 2 100 392 200 492 paint 3 element 7 page 2",
        "release content 2",
        "release page 2",
    };
    // Two empty pages before it check that page index 2 is passed through to every event.
    EXPECT_EQ(Walk({FakePage{}, FakePage{}, page}, 2), expected);
}

TEST_F(ExtractPageTest, RunWithNoBytesIsRefusedAndFreed) {
    FakePage page;
    page.elements = {TextElement({TextRun("", 72, 700, 72, 690), TextRun("kept", 72, 680, 90, 670)})};
    // A bottom below the top gives a larger distance: 700 becomes 92 and 690 becomes 102.
    const std::vector<std::string> expected = {"AddTextInfo 0 '' 72 92 72 102 scale 12 12 run 0 element 0 page 0",
                                               "AddTextInfo 0 'kept' 72 112 90 122 scale 12 12 run 1 element 0 page 0"};
    EXPECT_EQ(Only(Walk({page}, 0), {"AddTextInfo"}), expected);
    // The stub refuses the blank text with 1: the plug-in frees the text and
    // the record; the engine keeps the other run.
    ASSERT_EQ(Script().refusedBlocks.size(), 2u);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer poisons freed memory, so a poisoned block has been freed.
    for (const void* block : Script().refusedBlocks) EXPECT_TRUE(__asan_address_is_poisoned(block)) << "not freed";
#else
    GTEST_SKIP() << "whether a block is freed is only visible under AddressSanitizer";
#endif
}

TEST_F(ExtractPageTest, PageWithoutElementsGivesItsPageRecordAlone) {
    FakePage page;
    page.box = {Fixed(-10.5), Fixed(600.5), Fixed(400), Fixed(20)};
    // The page box is rounded as given, not measured from the top: -10.5 becomes -10 and 600.5
    // becomes 601.
    const std::vector<std::string> expected = {"acquire page 0", "acquire content 0", "AddPageInfo 0 box -10 601 400 20",
                                               "release content 0", "release page 0"};
    EXPECT_EQ(Walk({page}, 0), expected);
}

TEST_F(ExtractPageTest, HostExceptionReleasesThePageAndKeepsPagePositionsInStep) {
    struct Case {
        PageFailure failure;
        std::vector<std::string> events;
    };
    // Even when the page cannot be acquired, a page record with an empty box is sent. Whatever was
    // acquired is released before the exception leaves. In the element case, the path before the
    // failing element is still sent.
    const Case cases[] = {
        {PageFailure::kAcquirePage, {"AddPageInfo 1 box 0 0 0 0", "raised page 2 cannot be read"}},
        {PageFailure::kAcquireContent,
         {"acquire page 1", "AddPageInfo 1 box 0 792 612 0", "release page 1", "raised content of page 2 cannot be read"}},
        {PageFailure::kElement,
         {"acquire page 1", "acquire content 1", "AddPageInfo 1 box 0 792 612 0",
          "AddPathInfo 1 10 92 500 92 paint 1 element 0 page 1", "release content 1", "release page 1",
          "raised element 1 cannot be read"}},
    };
    for (const Case& c : cases) {
        host.events.clear();
        FakePage page;
        page.elements = {PathElement(10, 700, 500, 700), PathElement(10, 600, 500, 600)};
        page.failure = c.failure;
        page.failingElement = 1;
        EXPECT_EQ(Walk({FakePage{}, page}, 1), c.events) << static_cast<int>(c.failure);
        // Checked for each case, since TearDown checks only once, after the last case.
        EXPECT_EQ(host.OutstandingPages(), 0);
        EXPECT_EQ(host.OutstandingContents(), 0);
    }
}

}  // namespace
}  // namespace gridwise::plugin::testing
