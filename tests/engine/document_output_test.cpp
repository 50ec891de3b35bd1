// Each output format writes its file whole, replacing the target only once
// complete, and a target that cannot be written is reported with no
// temporary file left behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "document_output.h"

namespace gridwise {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh, empty folder, so directory listings show only what the code under test
// created.
class DocumentOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps concurrent test runs apart, and removing the folder
        // first clears anything left by an earlier run with the same id.
        folder_ = fs::temp_directory_path() / ("gridwise-output-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The sorted listing lets tests compare the folder's whole content against an exact list,
    // which is how a leftover temporary file would show up.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

const OutputFormat kFormats[] = {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                 OutputFormat::kXlsx};

// A page with one free-text block and no table, since the block's second member is null.
AnalysedPage ProsePage()
{
    AnalysedPage page;
    page.width = 612;
    page.height = 792;
    page.blocks.push_back({" Only prose\r\n on this page\r\n", nullptr});
    return page;
}

TEST_F(DocumentOutputTest, EachFormatReplacesTheTargetWhole)
{
    for (const OutputFormat format : kFormats) {
        SCOPED_TRACE(OutputExtension(format));
        BatchOptions options;
        options.format = format;
        const std::string target = (folder_ / (std::string("doc") + OutputExtension(format))).string();
        std::ofstream(target) << std::string(100000, 'x');
        const auto output = StartDocumentOutput((folder_ / "doc.pdf").string(), target, options);
        output->AddPage(ProsePage());
        std::string reason;
        ASSERT_TRUE(output->Finish(reason)) << reason;
        // Exactly one entry means the output replaced the target and no temporary file remains
        // beside it.
        EXPECT_EQ(Names(), std::vector<std::string>{fs::path(target).filename().string()});
        std::ifstream in(target, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string content = bytes.str();
        EXPECT_FALSE(content.empty());
        EXPECT_EQ(content.find("xxxx"), std::string::npos);
        // A workbook is a zip container.
        EXPECT_EQ(content.substr(0, 2) == "PK", format == OutputFormat::kXlsx);
        // Removing the target empties the folder again, so the next format's single-name check
        // holds.
        fs::remove(target);
    }
}

TEST_F(DocumentOutputTest, ATargetThatCannotBeWrittenIsReportedAndLeavesNoTemporaryFile)
{
    fs::create_directory(folder_ / "blocked");
    struct Case {
        fs::path target;
        std::string reason;
    };
    // A directory as target and a target in a missing folder each fail with the system's error
    // text.
    const Case cases[] = {{folder_ / "blocked", "Is a directory"},
                          {folder_ / "missing" / "doc.out", "No such file or directory"}};
    for (const OutputFormat format : kFormats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(OutputExtension(format)) + " " + c.target.string());
            BatchOptions options;
            options.format = format;
            const auto output = StartDocumentOutput((folder_ / "doc.pdf").string(), c.target.string(), options);
            output->AddPage(ProsePage());
            std::string reason;
            EXPECT_FALSE(output->Finish(reason));
            EXPECT_EQ(reason, c.reason);
            // Only the pre-made directory remains: no temporary file is left and no missing folder
            // is created.
            EXPECT_EQ(Names(), std::vector<std::string>{"blocked"});
        }
    }
}

}  // namespace
}  // namespace gridwise
