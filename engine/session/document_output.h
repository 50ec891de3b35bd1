#pragma once

#include <memory>
#include <string>

#include "analysed_page.h"
#include "batch_options.h"

namespace gridwise {

// One document's output file in the batch's format, fed page by page as
// the pages are analysed, and written whole at the end.
class DocumentOutput {
public:
    virtual ~DocumentOutput() = default;
    // Takes what it writes from the page at once: the page's tables may be
    // released after the call.
    virtual void AddPage(const AnalysedPage& page) = 0;
    // Writes the file at the path it was started with, or replaces it once
    // complete (see WriteOutputFile); false with the reason.
    virtual bool Finish(std::string& reason) = 0;
};

// The output of the document at pdfPath in options.format, into the file
// at outputPath.
std::unique_ptr<DocumentOutput> StartDocumentOutput(const std::string& pdfPath, const std::string& outputPath,
                                                    const BatchOptions& options);

}  // namespace gridwise
