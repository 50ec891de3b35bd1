#include "session.h"

#include <QFile>
#include <QFileDialog>

#include <cstring>

#include "document_output.h"
#include "form_main.h"
#include "messages.h"
#include "output_file.h"
#include "page_driver.h"
#include "page_ranges.h"
#include "path_names.h"
#include "picture_folder.h"
#include "show_process.h"
#include "whitespace_findings.h"

namespace gridwise {

namespace {

constexpr int32_t kDone = 0;
constexpr int32_t kCancelled = 1;
constexpr int32_t kOutOfRange = 1;
constexpr int32_t kWriteTextFile = 4;

std::string HelpPathFor(const char* pluginPath)
{
    return FolderPart(pluginPath ? pluginPath : "") + "gridwise/help.htm";
}

std::vector<std::string> SelectedFiles(const QFileDialog& dialog)
{
    std::vector<std::string> files;
    for (const QString& file : dialog.selectedFiles())
        files.push_back(QFile::encodeName(file).toStdString());
    return files;
}

// After an accepted record, lets the progress window repaint.
int32_t Accepted(Session& session, int32_t result)
{
    if (result == kKept)
        session.pacedDispatch();
    return result;
}

void CloseBatchWindows(Session& session)
{
    delete session.pdfOpenDialog.data();
    CloseProgress(session.formShowProcess.data());
    if (TFormMain* form = session.formMain.data()) {
        form->close();
        delete form;
    }
}

// The document's output, or nothing when no document was named: the file
// would be a bare ".txt" wherever the process happens to run.
std::unique_ptr<DocumentOutput> StartOutput(const Session& session)
{
    const std::string& pdfPath = session.images.currentPdfPath;
    if (pdfPath.empty())
        return nullptr;
    return StartDocumentOutput(pdfPath, OutputPath(pdfPath, session.options), session.options);
}

void WriteOutput(const Session& session, DocumentOutput* output)
{
    if (!output) {
        ShowMessage("Cannot write the text file: no document was named");
        return;
    }
    std::string reason;
    if (!output->Finish(reason))
        ShowMessage(("Cannot write " + OutputPath(session.images.currentPdfPath, session.options) + ": " + reason)
                        .c_str());
}

std::string TableTooLargeMessage(int32_t pageIndex, const std::string& pdfPath)
{
    return "Page " + std::to_string(pageIndex + 1) + " of " + pdfPath + ": table too large, written as text";
}

// The folder of the document's page pictures, emptied of an earlier run's
// pictures; empty when the batch draws none or the folder cannot be made.
// It sits beside the text file, wherever that is written.
std::string PreparePictures(const Session& session)
{
    const std::string& pdfPath = session.images.currentPdfPath;
    if (!session.options.drawTables || pdfPath.empty())
        return {};
    const std::string folder = PicturesFolder(OutputPath(pdfPath, session.options));
    std::string reason;
    if (PreparePicturesFolder(folder, reason))
        return folder;
    ShowMessage(("Cannot write the pictures into " + folder + ": " + reason).c_str());
    return {};
}

// Draws the analysed page into the picture folder. After a failure the
// folder is forgotten, so that one full disk gives one message, not one
// per page.
void WritePicture(const PageRecord& page, const std::vector<const Table*>& writtenTables,
                  const WhitespaceFindings& whitespace, int32_t pageIndex, std::string& folder)
{
    std::string reason;
    if (folder.empty() || WritePagePicture(page, writtenTables, pageIndex, folder, reason, &whitespace))
        return;
    ShowMessage(("Cannot write the picture of page " + std::to_string(pageIndex + 1) + " into " + folder +
                 ": " + reason)
                    .c_str());
    folder.clear();
}

// The indices of the pages to analyse and write, in page order. A list
// that names a page the document lacks converts nothing: the failure names
// the page, and no text file stands in for a result.
std::optional<std::vector<int32_t>> ChosenPages(const Session& session)
{
    const auto pageCount = int32_t(session.document->pages.size());
    const int32_t highest = HighestPageNamed(session.options.pages);
    if (highest > pageCount) {
        ShowMessage(("Cannot convert " + session.images.currentPdfPath + ": it has no page " +
                     std::to_string(highest) + " (it has " + std::to_string(pageCount) +
                     (pageCount == 1 ? " page)" : " pages)"))
                        .c_str());
        return std::nullopt;
    }
    std::vector<int32_t> chosen;
    for (int32_t p = 0; p < pageCount; ++p)
        if (PageChosen(session.options.pages, p + 1))
            chosen.push_back(p);
    return chosen;
}

}  // namespace

Session::~Session()
{
    EndPdfConvert(*this);
    // Windows can only be deleted while Qt is still there.
    if (HaveGui())
        CloseBatchWindows(*this);
}

int32_t SelectPdfFile(Session& session, const char* pluginPath)
{
    if (!HaveGui())
        return kCancelled;
    EndAll(session);
    auto* dialog = CreatePdfOpenDialog();
    auto* form = new TFormMain(dialog);
    form->HelpPath = HelpPathFor(pluginPath);
    if (form->exec() != QDialog::Accepted) {
        delete form;
        delete dialog;
        return kCancelled;
    }
    session.pdfOpenDialog = dialog;
    session.formMain = form;
    session.options = form->ChosenOptions();
    session.pdfFiles = SelectedFiles(*dialog);
    session.formShowProcess = OpenProgress(int32_t(session.pdfFiles.size()));
    return kDone;
}

int32_t GetPdfFileCount(const Session& session)
{
    return int32_t(session.pdfFiles.size());
}

int32_t GetPdfFileName(const Session& session, int32_t index, char* out)
{
    if (!out || index < 0 || std::size_t(index) >= session.pdfFiles.size())
        return kOutOfRange;
    const std::string& path = session.pdfFiles[std::size_t(index)];
    if (path.size() + 1 > kFileNameBufferSize)
        return kOutOfRange;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return kDone;
}

int32_t EndAll(Session& session)
{
    CloseBatchWindows(session);
    session.pdfFiles.clear();
    return kDone;
}

int32_t SetFileName(Session& session, const char* pdfPath)
{
    SetFileName(session.images, pdfPath ? pdfPath : "");
    return kDone;
}

int32_t StartPdfConvert(Session& session)
{
    EndPdfConvert(session);
    session.document.emplace();
    BeginDocument(session.formShowProcess.data(), session.images.currentPdfPath);
    return kDone;
}

int32_t AddPageInfo(Session& session, PageRecord* page)
{
    if (!session.document || AddPage(session.document->pages, page) != kKept)
        return kRefused;
    ShowPageArrival(session.formShowProcess.data(), page->pageIndex);
    return kKept;
}

int32_t AddTextInfo(Session& session, int32_t pageIndex, TextRecord* text)
{
    if (!session.document || !PageChosen(session.options.pages, pageIndex + 1))
        return kRefused;
    return Accepted(session, AddText(session.document->pages, pageIndex, text));
}

int32_t AddPathInfo(Session& session, int32_t pageIndex, PathRecord* path)
{
    if (!session.document || !PageChosen(session.options.pages, pageIndex + 1))
        return kRefused;
    return Accepted(session, AddPath(session.document->pages, pageIndex, path));
}

int32_t AddImageInfo(Session& session, int32_t pageIndex, ImageRecord* image)
{
    if (!session.document || !PageChosen(session.options.pages, pageIndex + 1))
        return kRefused;
    return Accepted(session, AddImage(session.document->pages, pageIndex, image));
}

int32_t SaveImage(Session& session, const void* pixels, int32_t byteCount, int32_t depth,
                  int32_t width, int32_t height)
{
    if (!session.document)
        return 0;
    const ImagePixels image{static_cast<const unsigned char*>(pixels), byteCount, depth, width,
                            height};
    return SaveImage(session.images, image, ShowMessage);
}

int32_t SaveToFile(Session& session, int32_t mode)
{
    if ((mode & 0xFF) != kWriteTextFile || !session.document)
        return kDone;
    Document& document = *session.document;
    const std::optional<std::vector<int32_t>> chosen = ChosenPages(session);
    if (!chosen)
        return kDone;
    const auto chosenCount = int32_t(chosen->size());
    const std::unique_ptr<DocumentOutput> output = StartOutput(session);
    std::string picturesFolder = PreparePictures(session);
    BeginPages(session.formShowProcess.data(), chosenCount);
    for (int32_t k = 0; k < chosenCount; ++k) {
        const int32_t p = (*chosen)[std::size_t(k)];
        PageAnalysed(session.formShowProcess.data(), k, chosenCount);
        session.pacedDispatch();
        PageRecord& page = *document.pages[std::size_t(p)];
        // Which tables were written, and what the white-space search weighed,
        // are kept only for a picture.
        const bool drawing = !picturesFolder.empty();
        std::vector<const Table*> writtenTables;
        WhitespaceFindings whitespace;
        AnalysedPage analysed;
        analysed.number = p + 1;
        if (ProcessPage(page, session.options, ShowMessage, analysed, drawing ? &writtenTables : nullptr,
                        drawing ? &whitespace : nullptr))
            ShowMessage(TableTooLargeMessage(p, session.images.currentPdfPath).c_str());
        if (output)
            output->AddPage(analysed);
        WritePicture(page, writtenTables, whitespace, p, picturesFolder);
    }
    WriteOutput(session, output.get());
    return kDone;
}

int32_t EndPdfConvert(Session& session)
{
    if (session.document)
        ReleasePages(session.document->pages);
    session.document.reset();
    session.images.imageKeys.clear();
    return kDone;
}

}  // namespace gridwise
