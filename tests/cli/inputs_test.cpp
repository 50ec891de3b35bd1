/*
 * Checks collectInputFiles and textOutputPath. collectInputFiles expands command-line inputs into
 * absolute PDF paths plus the spelling to show for each, or into one error and no files.
 * textOutputPath derives an output path from a PDF's path, an optional output folder and an
 * extension. The fixture builds a small tree of files and folders under the temporary directory
 * for each test and removes it afterwards.
 */
#include "inputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace gridwise::cli {
namespace {

namespace fs = std::filesystem;

class InputFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps this tree apart from other runs of the tests at the same time.
        root_ = fs::temp_directory_path() / ("gridwise-inputs-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "docs" / "nested");
        fs::create_directories(root_ / "empty");
        for (const char* name : {"docs/b.pdf", "docs/A.PDF", "docs/c.pdf", "docs/notes.txt", "docs/nested/d.pdf",
                                 "single.pdf", "report.txt", "noext", "twin.pdf", "twin.PDF", "say \"hi\".pdf"})
            std::ofstream(root_ / name) << "%PDF-1.4\n";
        // This is a folder whose name ends in .pdf; the folder expansion below does not list it
        // among the files.
        fs::create_directories(root_ / "docs" / "folder.pdf");
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string at(const std::string& name) const { return (root_ / name).string(); }

    fs::path root_;
};

TEST_F(InputFilesTest, FoldersGiveTheirPdfFilesInNameOrderAndFilesKeepTheirPlace) {
    // The docs folder gives A.PDF, b.pdf and c.pdf in that order, skipping notes.txt, folder.pdf
    // and the nested folder's file. noext is taken because it was named directly. docs/b.pdf and
    // docs/../single.pdf repeat files already listed, so they are dropped and the first place is
    // kept.
    const InputFiles result =
        collectInputFiles({at("single.pdf"), at("docs"), at("noext"), at("docs/b.pdf"), at("docs/../single.pdf")});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.files, (std::vector<std::string>{at("single.pdf"), at("docs/A.PDF"), at("docs/b.pdf"),
                                                      at("docs/c.pdf"), at("noext")}));
    // Shown names keep the spelling given: a file as typed, and a folder's file as the folder plus
    // a slash and its name.
    EXPECT_EQ(result.shown, (std::vector<std::string>{at("single.pdf"), at("docs") + "/A.PDF", at("docs") + "/b.pdf",
                                                      at("docs") + "/c.pdf", at("noext")}));
}

TEST_F(InputFilesTest, ANameWithADoubleQuoteIsAFileLikeAnyOther) {
    const InputFiles result = collectInputFiles({at("say \"hi\".pdf")});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.files, std::vector<std::string>{at("say \"hi\".pdf")});
}

TEST_F(InputFilesTest, RelativeInputsBecomeAbsolute) {
    const fs::path saved = fs::current_path();
    // The working directory is restored before any ASSERT, which would return early and leave it
    // changed for later tests.
    fs::current_path(root_ / "docs");
    const InputFiles result = collectInputFiles({"./c.pdf", "../single.pdf", "nested"});
    fs::current_path(saved);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.files, (std::vector<std::string>{at("docs/c.pdf"), at("single.pdf"), at("docs/nested/d.pdf")}));
    // Only files become absolute; shown keeps the relative spelling, including for the file found
    // in the nested folder.
    EXPECT_EQ(result.shown, (std::vector<std::string>{"./c.pdf", "../single.pdf", "nested/d.pdf"}));
}

TEST_F(InputFilesTest, ABadInputNamesItselfAndLeavesNothingToConvert) {
    struct Case {
        std::vector<std::string> inputs;
        std::string error;
    };
    const Case cases[] = {
        {{at("single.pdf"), at("missing.pdf")}, "no such file: " + at("missing.pdf")},
        {{at("docs"), ""}, "no such file: "},
        {{at("single.pdf"), at("empty")}, "no PDF files in folder " + at("empty")},
        {{at("report.txt")}, "refusing to convert " + at("report.txt") + ": its text output would replace it"},
        {{"/dev/null"}, "not a regular file: /dev/null"},
        {{at("twin.pdf"), at("twin.PDF")},
         "refusing to convert both " + at("twin.pdf") + " and " + at("twin.PDF") + ": both would write " +
             at("twin.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.inputs));
        const InputFiles result = collectInputFiles(c.inputs);
        EXPECT_EQ(result.error, c.error);
        // Any error empties the file list, even when the other inputs were good.
        EXPECT_TRUE(result.files.empty());
    }
}

TEST(TextOutputPath, ReplacesTheLastComponentsExtensionAsTheEngineDoes) {
    // The extension is the part after the last dot of the last component, whatever its case, even
    // when the name is nothing but an extension. A dot in a folder name, or one before a backslash
    // or colon, does not count, since those characters split components here.
    const std::pair<std::string, std::string> cases[] = {
        {"/in/report.pdf", "/in/report.txt"},     {"/in/report.PDF", "/in/report.txt"},
        {"/in/a.b.pdf", "/in/a.b.txt"},           {"/in/noext", "/in/noext.txt"},
        {"/in.d/noext", "/in.d/noext.txt"},       {"/in/.pdf", "/in/.txt"},
        {"/in/x.y\\z", "/in/x.y\\z.txt"},       {"/in/v1.2:draft", "/in/v1.2:draft.txt"},
    };
    for (const auto& [pdf, text] : cases) EXPECT_EQ(textOutputPath(pdf), text) << pdf;
}

TEST(TextOutputPath, FollowsTheOutputFolderAndTheExtension) {
    struct Case {
        const char* pdf;
        const char* folder;
        const char* extension;
        const char* output;
    };
    // An empty folder keeps the PDF's own folder; otherwise only the last component is kept, cut
    // after a colon as in the last case, and a trailing slash on the folder adds no second slash.
    const Case cases[] = {
        {"/in/report.pdf", "", ".csv", "/in/report.csv"},
        {"/in/report.PDF", "/out", ".txt", "/out/report.txt"},
        {"/in/a.b.pdf", "/out/", ".csv", "/out/a.b.csv"},
        {"/in/a.b.pdf", "", ".json", "/in/a.b.json"},
        {"/in/noext", "/o.d", ".xlsx", "/o.d/noext.xlsx"},
        {"/in/v1.2:draft.pdf", "/out", ".txt", "/out/draft.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(textOutputPath(c.pdf, {c.folder, c.extension}), c.output) << c.pdf;
}

TEST_F(InputFilesTest, FilesOfOneNameFromTwoFoldersClashInAnOutputFolder) {
    std::ofstream(root_ / "docs" / "single.pdf") << "%PDF-1.4\n";
    const std::vector<std::string> inputs{at("single.pdf"), at("docs/single.pdf")};
    EXPECT_EQ(collectInputFiles(inputs).error, "");
    // Without a folder the two files write beside their own PDFs; with /out both would write
    // /out/single.txt, so the whole collection is refused.
    const InputFiles clash = collectInputFiles(inputs, {"/out"});
    EXPECT_EQ(clash.error, "refusing to convert both " + at("single.pdf") + " and " + at("docs/single.pdf") +
                               ": both would write /out/single.txt");
    EXPECT_TRUE(clash.files.empty());
}

}  // namespace
}  // namespace gridwise::cli
