#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>

#include <optional>
#include <string>
#include <vector>

#include "content_fixture.h"

namespace content_test {
namespace {

// The writer's encrypted file must open with its password and only with it,
// so that the host's refusal of it is about the password and nothing else.
TEST_F(ContentTest, TheWritersLockedFileOpensOnlyWithItsPassword) {
    gridwise::testpdf::Document pdf;
    pdf.addPage().text(gridwise::testpdf::Font::kHelvetica, 12, 72, 700, "locked");
    const std::string path = file("locked.pdf");
    pdf.save(path, {.userPassword = "secret"});
    if (!globalParams) globalParams = std::make_unique<GlobalParams>();

    struct PasswordCase {
        const char* name;
        std::optional<std::string> password;
        bool opens;
    };
    const std::vector<PasswordCase> cases = {
        {"no password", std::nullopt, false},
        {"a wrong password", "guess", false},
        {"the password", "secret", true},
    };
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<GooString> password;
        if (c.password) password.emplace(*c.password);
        PDFDoc doc(std::make_unique<GooString>(path), password, password);
        EXPECT_EQ(doc.isOk(), c.opens);
        if (c.opens) {
            EXPECT_EQ(doc.getNumPages(), 1);
        } else {
            EXPECT_EQ(doc.getErrorCode(), errEncrypted);
        }
    }
}

}  // namespace
}  // namespace content_test
