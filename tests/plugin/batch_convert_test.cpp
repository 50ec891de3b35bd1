/*
 * Tests BatchConvert against the fake host and the stub engine. It checks the plug-in path
 * helpers, the full order of host and engine calls for a three-file batch, a cancelled choice, a
 * missing engine, an engine without an entry, and failures while reading a page, opening a file or
 * getting a file's path. host.events records each call in order. Script() sets what the stub
 * engine answers, such as the chosen files, the result of the selection and which file names it
 * withholds. Tests that check only part of the order compare Only(host.events, ...) with lists
 * that hold only events beginning with the given strings.
 */
#include "batch_convert.h"

#include <filesystem>

#include "plugin_fixture.h"

namespace gridwise::plugin::testing {
namespace {

// The path the engine is told to select, as it appears in the "SelectPdfFile" event.
const std::string kPluginPath = kStubEngineFolder + "/plug_ins/gridwise.api";

// The path from 72, 700 to 300, 700 shows up in the engine records as 72 92 300 92, because 792 -
// 700 = 92 on a page 792 points high.
FakePage PageWithOnePath() {
    FakePage page;
    page.elements = {PathElement(72, 700, 300, 700)};
    return page;
}

class BatchConvertTest : public PluginTest {
protected:
    // The plug-in is loaded before each test, so BatchConvert runs with the host's tables already
    // in place.
    void SetUp() override {
        PluginTest::SetUp();
        LoadPlugin();
    }
    // Sets the files the stub engine returns as the user's selection.
    void Choose(std::vector<std::string> files) { Script().files = std::move(files); }
};

TEST_F(BatchConvertTest, PluginPathIsBelowTheProgramFolder) {
    // The plug-in sits in plug_ins below the program folder.
    EXPECT_EQ(PluginPath("/opt/host"), "/opt/host/plug_ins/gridwise.api");
    // FolderOf splits at the last separator, either '/' or '\\'.
    EXPECT_EQ(FolderOf("/opt/host/pdfhost"), "/opt/host");
    EXPECT_EQ(FolderOf("C:\\Host\\host.exe"), "C:\\Host");
    // A bare name has no separator, so its folder is empty.
    EXPECT_EQ(FolderOf("pdfhost"), "");
}

TEST_F(BatchConvertTest, ThreeFilesMakeThreeDocumentCyclesInOneSession) {
    // A document with no pages still goes through the whole per-file cycle.
    host.documents["/docs/empty.pdf"] = FakeDocument{};
    host.documents["/docs/one.pdf"] = FakeDocument{{PageWithOnePath()}};
    host.documents["/docs/two.pdf"] = FakeDocument{{FakePage{}, FakePage{}}};
    Choose({"/docs/empty.pdf", "/docs/one.pdf", "/docs/two.pdf"});

    BatchConvert(kStubEngineFolder);

    // The engine is loaded once and ended once with EndAll. Each file runs name, SetFileName,
    // StartPdfConvert, open, its pages and SaveToFile, then EndPdfConvert and close. Each page
    // acquires its page and then its content, and releases them in reverse order.
    const std::vector<std::string> expected = {
        "load",
        "SelectPdfFile " + kPluginPath,
        "GetPdfFileCount",
        // A document without pages is still saved and ended.
        "GetPdfFileName 0", "SetFileName /docs/empty.pdf", "StartPdfConvert", "open /docs/empty.pdf",
        "SaveToFile 4", "EndPdfConvert", "close /docs/empty.pdf",
        "GetPdfFileName 1", "SetFileName /docs/one.pdf", "StartPdfConvert", "open /docs/one.pdf",
        "acquire page 0", "acquire content 0", "AddPageInfo 0 box 0 792 612 0",
        "AddPathInfo 0 72 92 300 92 paint 1 element 0 page 0", "release content 0", "release page 0",
        "SaveToFile 4", "EndPdfConvert", "close /docs/one.pdf",
        "GetPdfFileName 2", "SetFileName /docs/two.pdf", "StartPdfConvert", "open /docs/two.pdf",
        "acquire page 0", "acquire content 0", "AddPageInfo 0 box 0 792 612 0", "release content 0", "release page 0",
        "acquire page 1", "acquire content 1", "AddPageInfo 1 box 0 792 612 0", "release content 1", "release page 1",
        "SaveToFile 4", "EndPdfConvert", "close /docs/two.pdf",
        "EndAll",
        "unload",
        "note OK!",
    };
    EXPECT_EQ(host.events, expected);
}

TEST_F(BatchConvertTest, CancelUnloadsTheEngineSilently) {
    // A select result of 1 stops before the file count is asked, and the engine is unloaded
    // without any note.
    Script().selectResult = 1;
    Choose({"/docs/never.pdf"});
    BatchConvert(kStubEngineFolder);
    EXPECT_EQ(host.events, (std::vector<std::string>{"load", "SelectPdfFile " + kPluginPath, "unload"}));
}

TEST_F(BatchConvertTest, MissingEngineIsReported) {
    // An existing folder with no engine in it gives only the note, and nothing is loaded or
    // unloaded.
    const auto emptyFolder = std::filesystem::temp_directory_path() / "gridwise-plugin-no-engine";
    std::filesystem::create_directories(emptyFolder);
    BatchConvert(emptyFolder.string());
    EXPECT_EQ(host.events, std::vector<std::string>{"note dll not found!"});
}

TEST_F(BatchConvertTest, EngineLackingAnEntryIsNotCalled) {
    Choose({"/docs/never.pdf"});
    // The partial engine lacks SaveImage, so an alert names it and the engine is unloaded with no
    // conversion call in between.
    BatchConvert(kPartialStubEngineFolder);
    const std::vector<std::string> expected = {
        "load",
        "alert The conversion engine libgridwisedll.so lacks the entry SaveImage; nothing was converted.",
        "unload",
    };
    EXPECT_EQ(host.events, expected);
}

// Reading element 1 of the second page throws, after element 0 has already been handed to the
// engine.
TEST_F(BatchConvertTest, PageExceptionIsReportedAndTheBatchGoesOn) {
    FakePage failing = PageWithOnePath();
    failing.elements.push_back(PathElement(72, 600, 300, 600));
    failing.failure = PageFailure::kElement;
    failing.failingElement = 1;
    host.documents["/docs/a.pdf"] = FakeDocument{{PageWithOnePath(), failing, PageWithOnePath()}};
    host.documents["/docs/b.pdf"] = FakeDocument{{PageWithOnePath()}};
    Choose({"/docs/a.pdf", "/docs/b.pdf"});

    BatchConvert(kStubEngineFolder);

    const std::vector<std::string> expected = {
        "AddPageInfo 0 box 0 792 612 0",
        "AddPathInfo 0 72 92 300 92 paint 1 element 0 page 0",
        "AddPageInfo 1 box 0 792 612 0",
        // The records handed over before the failure stay with the engine.
        "AddPathInfo 1 72 92 300 92 paint 1 element 0 page 1",
        "release page 1",
        "alert Convert failed.",
        "AddPageInfo 2 box 0 792 612 0",
        "AddPathInfo 2 72 92 300 92 paint 1 element 0 page 2",
        "SaveToFile 4",
        "AddPageInfo 0 box 0 792 612 0",
        "AddPathInfo 0 72 92 300 92 paint 1 element 0 page 0",
        "SaveToFile 4",
        "note OK!",
    };
    // After the failure, page 1 is released, one "Convert failed." alert follows, and the batch
    // goes on with page 2 and then with b.pdf.
    EXPECT_EQ(Only(host.events, {"Add", "alert", "note", "SaveToFile", "release page 1"}), expected);
}

// The fake host throws when opening a path that has no document, and the alert carries that
// exception's text.
TEST_F(BatchConvertTest, FileThatCannotBeOpenedIsReportedAndSkipped) {
    host.documents["/docs/good1.pdf"] = FakeDocument{{PageWithOnePath()}};
    host.documents["/docs/good2.pdf"] = FakeDocument{{PageWithOnePath()}};
    Choose({"/docs/good1.pdf", "/docs/missing.pdf", "/docs/good2.pdf"});

    BatchConvert(kStubEngineFolder);

    const std::vector<std::string> expected = {
        "SetFileName /docs/good1.pdf", "StartPdfConvert", "open /docs/good1.pdf", "SaveToFile 4", "EndPdfConvert",
        "close /docs/good1.pdf",
        // No SaveToFile: no empty text file stands in for the missing one.
        "SetFileName /docs/missing.pdf", "StartPdfConvert",
        "alert Cannot convert /docs/missing.pdf: cannot open /docs/missing.pdf: no such file", "EndPdfConvert",
        "SetFileName /docs/good2.pdf", "StartPdfConvert", "open /docs/good2.pdf", "SaveToFile 4", "EndPdfConvert",
        "close /docs/good2.pdf",
        "EndAll",
        "note OK!",
    };
    // The missing file still gets EndPdfConvert but no close, since nothing was opened.
    EXPECT_EQ(Only(host.events, {"SetFileName", "StartPdfConvert", "open", "close", "alert", "SaveToFile",
                                 "EndPdfConvert", "EndAll", "note"}),
              expected);
}

TEST_F(BatchConvertTest, FileWhosePathDoesNotFitIsReportedAndSkipped) {
    host.documents["/docs/a.pdf"] = FakeDocument{};
    host.documents["/docs/c.pdf"] = FakeDocument{};
    Choose({"/docs/a.pdf", "/docs/long.pdf", "/docs/c.pdf"});
    // The stub gives no name for index 1, and the alert counts files from 1, so it reports "File
    // 2". No SetFileName follows for it.
    Script().unnamedFiles = {1};

    BatchConvert(kStubEngineFolder);

    const std::vector<std::string> expected = {
        "GetPdfFileName 0", "SetFileName /docs/a.pdf",
        "GetPdfFileName 1", "alert File 2 of the selection was skipped: its path is too long.",
        "GetPdfFileName 2", "SetFileName /docs/c.pdf",
        "note OK!",
    };
    EXPECT_EQ(Only(host.events, {"GetPdfFileName", "SetFileName", "alert", "note"}), expected);
}

}  // namespace
}  // namespace gridwise::plugin::testing
