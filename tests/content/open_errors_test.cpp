/*
 * Checks how pdfhost::Document::Open reports files it cannot open, and how it takes a password.
 * Each failing case first writes something at a path from the fixture's file(). Open must then
 * throw a ContentError whose message holds both that path and a reason. A locked file opens with
 * its password, an unlocked file ignores a password, and a wrong password gets an exact message. A
 * last test corrupts the trailer's cross-reference offset and still expects the page's text.
 */
#include <functional>
#include <string>
#include <vector>

#include "content_fixture.h"

namespace content_test {
namespace {

TEST_F(ContentTest, ADocumentThatCannotBeOpenedGivesAClearError) {
    struct OpenCase {
        const char* name;
        // Writes whatever the case needs at the path; for "missing" it writes nothing, so the path
        // does not exist when Open runs.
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
         "needs a password"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "folder"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file named after the case, so "a folder" becomes a directory
        // called "a folder.pdf" and no case sees another's file.
        const std::string path = file(std::string(c.name) + ".pdf");
        c.make(path);
        try {
            pdfhost::Document::Open(path);
            // Reached only if Open returned; ADD_FAILURE records the failure and the loop goes on
            // to the next case.
            ADD_FAILURE() << "opened";
        } catch (const pdfhost::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            // The reason is matched as a substring, so the message may word it inside a longer
            // sentence.
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

// The password opens a document with a user password; a wrong one is named
// as such, not as a damaged file.
TEST_F(ContentTest, APasswordOpensADocumentThatHasOne) {
    gridwise::testpdf::Document pdf;
    pdf.addPage().text(gridwise::testpdf::Font::kHelvetica, 12, 72, 700, "secret text");
    const std::string locked = file("locked.pdf");
    pdf.save(locked, {.userPassword = "secret"});
    EXPECT_EQ(runTexts(pdfhost::Document::Open(locked, "secret")->readPage(0)),
              std::vector<std::string>{"secret text"});
    const std::string plain = file("plain.pdf");
    pdf.save(plain);
    EXPECT_EQ(runTexts(pdfhost::Document::Open(plain, "unused")->readPage(0)),
              std::vector<std::string>{"secret text"});
    try {
        pdfhost::Document::Open(locked, "guess");
        ADD_FAILURE() << "opened with a wrong password";
    } catch (const pdfhost::ContentError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open \"" + locked + "\": wrong password");
    }
}

TEST_F(ContentTest, ADocumentWithAWrongCrossReferenceOffsetIsRepaired) {
    gridwise::testpdf::Document pdf;
    pdf.addPage().text(gridwise::testpdf::Font::kHelvetica, 12, 72, 700, "plain");
    struct RepairCase {
        const char* name;
        std::string from, to;
    };
    const std::vector<RepairCase> cases = {
        {"intact", "", ""},
        {"wrong offset of the cross-reference table", "startxref\n", "startxref\n1"},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = pdf.bytes();
        // rfind picks the last startxref, which is the trailer's, and the replacement puts a 1
        // before its offset, so an offset of 512 would read 1512.
        if (!c.from.empty()) bytes.replace(bytes.rfind(c.from), c.from.size(), c.to);
        const std::string path = file("repair.pdf");
        gridwise::testpdf::writeTextFile(path, bytes);
        EXPECT_EQ(runTexts(pdfhost::Document::Open(path)->readPage(0)), std::vector<std::string>{"plain"});
    }
}

}  // namespace
}  // namespace content_test
