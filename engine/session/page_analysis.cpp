#include "page_analysis.h"

#include "page_driver.h"
#include "page_ranges.h"
#include "picture_folder.h"
#include "whitespace_findings.h"

namespace gridwise {

namespace {

// The messages of the page being analysed on this thread: the writers
// report through a plain function.
thread_local std::vector<std::string>* pageMessages = nullptr;

void GatherMessage(const char* message)
{
    if (pageMessages)
        pageMessages->emplace_back(message);
}

std::string TableTooLargeMessage(int32_t position, const std::string& pdfPath)
{
    return "Page " + std::to_string(position + 1) + " of " + pdfPath + ": table too large, written as text";
}

void WritePicture(const PageRecord& page, const std::vector<const Table*>& writtenTables,
                  const WhitespaceFindings& whitespace, int32_t position, std::string& folder,
                  std::vector<std::string>& messages)
{
    std::string reason;
    if (folder.empty() || WritePagePicture(page, writtenTables, position, folder, reason, &whitespace))
        return;
    messages.push_back("Cannot write the picture of page " + std::to_string(position + 1) + " into " + folder +
                       ": " + reason);
    folder.clear();
}

}  // namespace

PageAnalysis AnalysePage(PageRecord& page, int32_t position, AnalysisSetup& setup)
{
    PageAnalysis analysed;
    // A page left out of the chosen pages is neither written nor drawn.
    if (!PageChosen(setup.options.pages, position + 1))
        return analysed;
    struct Gathering {
        explicit Gathering(std::vector<std::string>& messages) { pageMessages = &messages; }
        ~Gathering() { pageMessages = nullptr; }
    } gathering(analysed.messages);
    // Which tables were written, and what the white-space search weighed,
    // are kept only for a picture.
    const bool drawing = !setup.picturesFolder.empty();
    std::vector<const Table*> writtenTables;
    WhitespaceFindings whitespace;
    AnalysedPage& blocks = analysed.page.emplace();
    blocks.number = position + 1;
    if (ProcessPage(page, setup.options, GatherMessage, blocks, drawing ? &writtenTables : nullptr,
                    drawing ? &whitespace : nullptr))
        analysed.messages.push_back(TableTooLargeMessage(position, setup.pdfPath));
    WritePicture(page, writtenTables, whitespace, position, setup.picturesFolder, analysed.messages);
    return analysed;
}

}  // namespace gridwise
