#include "session.h"

#include <QFile>
#include <QFileDialog>

#include <cstring>

#include "detect_tables.h"
#include "document_output.h"
#include "form_main.h"
#include "list_sort.h"
#include "messages.h"
#include "output_file.h"
#include "page_analysis.h"
#include "page_ranges.h"
#include "path_names.h"
#include "picture_folder.h"
#include "show_process.h"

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

// Starts the stream for the document's pages; false when the document is
// better held whole: without a name there is no file to write as it goes,
// and without a place for released records a caller going back could not
// be served.
bool StartStream(Session& session)
{
    const std::string& pdfPath = session.images.currentPdfPath;
    if (pdfPath.empty())
        return false;
    auto stream = std::make_unique<PageStream>(AnalysisSetup{session.options, pdfPath, PreparePictures(session)},
                                               OutputPath(pdfPath, session.options));
    if (!stream->Usable())
        return false;
    session.document->stream = std::move(stream);
    return true;
}

// Hands the pages before position `complete` to the stream.
void MoveOn(Session& session, std::size_t complete)
{
    Document& document = *session.document;
    if (document.held || (!document.stream && !StartStream(session))) {
        document.held = true;
        return;
    }
    for (; std::size_t(document.handed) < complete; ++document.handed)
        document.stream->Hand(document.pages[std::size_t(document.handed)]);
}

// From now on every page stays whole until the save, as without the
// stream: the pages it has come back from it, sorted as its save sorted
// them when it saved the document.
void Hold(Document& document)
{
    if (document.held)
        return;
    if (document.stream)
        document.stream->Restore(document.pages);
    document.held = true;
    document.stream.reset();
    if (document.streamedSave) {
        for (PageRecord* page : document.pages)
            SortList(page->texts->items, CompareTextPos);
    }
}

// A record for a page the stream already has, or anything after the
// stream saved the document, needs the document whole.
void HoldIfGoingBack(Document& document, int32_t pageIndex)
{
    if (document.streamedSave || (pageIndex >= 0 && pageIndex < document.handed))
        Hold(document);
}

void ShowMessages(const std::vector<std::string>& messages)
{
    for (const std::string& message : messages)
        ShowMessage(message.c_str());
}

// Whether the stream analysed the pages as the save would now: same
// options, same document name, nothing saved yet.
bool StreamServesSave(const Session& session)
{
    const Document& document = *session.document;
    return !document.held && document.stream && !document.streamedSave &&
           document.stream->Setup().options == session.options &&
           document.stream->Setup().pdfPath == session.images.currentPdfPath;
}

// The pages were analysed as they came; the save waits for the chosen ones
// and completes the file.
void SaveStreamed(Session& session, const std::vector<int32_t>& chosen)
{
    Document& document = *session.document;
    PageStream& stream = *document.stream;
    const auto chosenCount = int32_t(chosen.size());
    BeginPages(session.formShowProcess.data(), chosenCount);
    for (int32_t k = 0; k < chosenCount; ++k) {
        PageAnalysed(session.formShowProcess.data(), k, chosenCount);
        session.pacedDispatch();
        ShowMessages(stream.WaitFor(chosen[std::size_t(k)]));
    }
    std::string reason;
    if (!stream.Commit(reason))
        ShowMessage(("Cannot write " + stream.OutputPath() + ": " + reason).c_str());
    document.streamedSave = true;
}

// Every page is in memory: the chosen ones analysed one after the other
// into the output, then written.
void SaveHeld(Session& session, const std::vector<int32_t>& chosen)
{
    Document& document = *session.document;
    const std::unique_ptr<DocumentOutput> output = StartOutput(session);
    AnalysisSetup setup{session.options, session.images.currentPdfPath, PreparePictures(session)};
    const auto chosenCount = int32_t(chosen.size());
    BeginPages(session.formShowProcess.data(), chosenCount);
    for (int32_t k = 0; k < chosenCount; ++k) {
        const int32_t p = chosen[std::size_t(k)];
        PageAnalysed(session.formShowProcess.data(), k, chosenCount);
        session.pacedDispatch();
        const PageAnalysis analysed = AnalysePage(*document.pages[std::size_t(p)], p, setup);
        ShowMessages(analysed.messages);
        if (output && analysed.page)
            output->AddPage(*analysed.page);
    }
    WriteOutput(session, output.get());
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
    if (!session.document || !page)
        return kRefused;
    HoldIfGoingBack(*session.document, int32_t(session.document->pages.size()));
    AddPage(session.document->pages, page);
    MoveOn(session, session.document->pages.size() - 1);
    ShowPageArrival(session.formShowProcess.data(), page->pageIndex);
    return kKept;
}

int32_t AddTextInfo(Session& session, int32_t pageIndex, TextRecord* text)
{
    if (!session.document || !PageChosen(session.options.pages, pageIndex + 1))
        return kRefused;
    // A blank run is refused before its page is looked at.
    if (text && !IsBlankText(text->text))
        HoldIfGoingBack(*session.document, pageIndex);
    return Accepted(session, AddText(session.document->pages, pageIndex, text));
}

int32_t AddPathInfo(Session& session, int32_t pageIndex, PathRecord* path)
{
    if (!session.document || !PageChosen(session.options.pages, pageIndex + 1))
        return kRefused;
    HoldIfGoingBack(*session.document, pageIndex);
    return Accepted(session, AddPath(session.document->pages, pageIndex, path));
}

int32_t AddImageInfo(Session& session, int32_t pageIndex, ImageRecord* image)
{
    if (!session.document || !PageChosen(session.options.pages, pageIndex + 1))
        return kRefused;
    HoldIfGoingBack(*session.document, pageIndex);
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
    if (!chosen) {
        // The pages already analysed are dropped with the stream's unfinished file.
        Hold(document);
        return kDone;
    }
    if (!document.held && !document.streamedSave)
        MoveOn(session, document.pages.size());
    if (StreamServesSave(session)) {
        SaveStreamed(session, *chosen);
    } else {
        Hold(document);
        SaveHeld(session, *chosen);
    }
    return kDone;
}

int32_t EndPdfConvert(Session& session)
{
    if (session.document) {
        session.document->stream.reset();
        ReleasePages(session.document->pages);
    }
    session.document.reset();
    session.images.imageKeys.clear();
    return kDone;
}

}  // namespace gridwise
