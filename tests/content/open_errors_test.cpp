#include <functional>
#include <string>
#include <vector>

#include "content_fixture.h"

namespace content_test {
namespace {

TEST_F(ContentTest, ADocumentThatCannotBeOpenedGivesAClearError) {
    struct OpenCase {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    auto onePage = [] {
        gridwise::testpdf::Document pdf;
        pdf.addPage().text(gridwise::testpdf::Font::kHelvetica, 12, 72, 700, "secret text");
        return pdf;
    };
    const std::vector<OpenCase> cases = {
        {"missing", [](const std::string&) {}, "does not exist"},
        {"a text file named .pdf", [](const std::string& p) { gridwise::testpdf::writeTextFile(p, "Just some notes.\n"); },
         "not a PDF file"},
        {"an empty file", [](const std::string& p) { gridwise::testpdf::writeTextFile(p, ""); }, "not a PDF file"},
        {"damaged", [](const std::string& p) { gridwise::testpdf::writeDamagedPdf(p); }, "damaged"},
        {"password-protected", [&](const std::string& p) { onePage().save(p, {.userPassword = "secret"}); },
         "password-protected"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "folder"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(std::string(c.name) + ".pdf");
        c.make(path);
        try {
            pdfhost::Document::Open(path);
            ADD_FAILURE() << "opened";
        } catch (const pdfhost::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

TEST_F(ContentTest, TheSameDocumentOpensWhenItIsNeitherLockedNorDamaged) {
    gridwise::testpdf::Document pdf;
    pdf.addPage().text(gridwise::testpdf::Font::kHelvetica, 12, 72, 700, "plain");
    EXPECT_EQ(runTexts(open(pdf)->readPage(0)), std::vector<std::string>{"plain"});
}

}  // namespace
}  // namespace content_test
