/*
 * Gives each output format a DocumentOutput that collects pages as AddPage is called and writes
 * the file in Finish. Text and CSV keep every line in memory and write them all at once. JSON
 * grows one string from a start piece, one piece per page and an end piece. The workbook is built
 * on a scratch file that PendingOutput commits or discards. StartDocumentOutput picks the class
 * from options.format.
 */
#include "document_output.h"

#include <vector>

#include "json_writer.h"
#include "output_file.h"
#include "page_driver.h"
#include "path_names.h"
#include "xlsx_writer.h"

namespace gridwise {

namespace {

// The text file, or CSV: lines that each end with CR LF.
class TextOutput : public DocumentOutput {
public:
    TextOutput(const std::string& path, const BatchOptions& options) : path_(path), options_(options) {}
    // AppendTextLines receives the stored copy of the options, so later changes to the caller's
    // options do not affect this document.
    void AddPage(const AnalysedPage& page) override { AppendTextLines(page, options_, lines_); }
    bool Finish(std::string& reason) override { return WriteOutputLines(path_, lines_, reason); }

private:
    const std::string path_;
    const BatchOptions options_;
    std::vector<std::string> lines_;
};

class JsonOutput : public DocumentOutput {
public:
    JsonOutput(const std::string& pdfPath, const std::string& path) : path_(path), json_(JsonDocumentStart(pdfPath))
    {
    }
    void AddPage(const AnalysedPage& page) override
    {
        // first_ lets JsonPage tell the first page from the rest; it is cleared after the first
        // call.
        json_ += JsonPage(page, first_);
        first_ = false;
    }
    bool Finish(std::string& reason) override
    {
        json_ += JsonDocumentEnd();
        return WriteOutputFile(path_, json_, reason);
    }

private:
    const std::string path_;
    std::string json_;
    bool first_ = true;
};

// The workbook is written on a temporary file beside the target, which
// replaces the target once the workbook is complete.
class XlsxOutput : public DocumentOutput {
public:
    XlsxOutput(const std::string& pdfPath, const std::string& path)
        : pdfName_(pdfPath.substr(FolderPart(pdfPath).size())), file_(path), workbook_(file_.ScratchPath())
    {
    }
    void AddPage(const AnalysedPage& page) override { workbook_.AddPage(page); }
    bool Finish(std::string& reason) override
    {
        // An empty scratch path means no temporary file was made, so the workbook is not closed
        // and Commit alone decides the result and the reason.
        if (file_.ScratchPath().empty())
            return file_.Commit(reason);
        // Close answers an empty string on success and the reason otherwise; on failure the
        // scratch file is discarded and Commit is never called.
        reason = workbook_.Close(pdfName_);
        if (reason.empty())
            return file_.Commit(reason);
        file_.Discard();
        return false;
    }

private:
    const std::string pdfName_;
    PendingOutput file_;
    XlsxWorkbook workbook_;  // on file_'s temporary name
};

}  // namespace

std::unique_ptr<DocumentOutput> StartDocumentOutput(const std::string& pdfPath, const std::string& outputPath,
                                                    const BatchOptions& options)
{
    switch (options.format) {
    case OutputFormat::kJson: return std::make_unique<JsonOutput>(pdfPath, outputPath);
    case OutputFormat::kXlsx: return std::make_unique<XlsxOutput>(pdfPath, outputPath);
    // Text and CSV share TextOutput, and any value the switch does not list also falls through to
    // it.
    case OutputFormat::kText:
    case OutputFormat::kCsv: break;
    }
    return std::make_unique<TextOutput>(outputPath, options);
}

}  // namespace gridwise
