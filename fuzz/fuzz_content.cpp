// The host's page reader on the input as a PDF: open, then for each of the
// first pages its box (which decides the rotation) and its content (text
// runs, paths, areas), converted as the host hands them to plug-ins.
#include <algorithm>
#include <cstdint>
#include <string>

#include "ASExcept.h"
#include "documents.h"

namespace {

constexpr int kMaxPages = 8;

void ReadPages(pdfhost::Documents& documents, pdfhost::OpenDocument* document)
{
    const int pages = std::min(documents.pageCount(document), kMaxPages);
    for (int index = 0; index < pages; ++index) {
        try {
            pdfhost::PageObject* page = documents.acquirePage(document, index);
            documents.pageBox(page);
            documents.acquireContent(page);
            documents.releaseContent(page);
            documents.releasePage(page);
        } catch (const ASHostException&) {
            // A page that cannot be read; the next may be fine.
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    pdfhost::Documents documents([&](const std::string& path) {
        return pdfhost::Document::FromBytes(path, std::move(bytes));
    });
    try {
        pdfhost::OpenDocument* document = documents.open("input.pdf");
        ReadPages(documents, document);
        documents.close(document);
    } catch (const ASHostException&) {
        // Not a PDF, damaged or locked: refused at the door.
    }
    return 0;
}
