/*
 * Counts a PDF's pages by opening it through pdfhost with the password; a ContentError thrown
 * while opening or counting yields 0.
 */
#include "page_count.h"

#include "page_content.h"

namespace gridwise::cli {

int pageCount(const std::string& pdfPath, const std::string& password) {
    try {
        return pdfhost::Document::Open(pdfPath, password)->pageCount();
    } catch (const pdfhost::ContentError&) {
        return 0;
    }
}

}  // namespace gridwise::cli
