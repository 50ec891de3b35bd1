#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch_options.h"
#include "image_export.h"
#include "messages.h"
#include "page_store.h"
#include "page_stream.h"

class QFileDialog;

namespace gridwise {

class TFormMain;
class TFormShowProcess;

// What exists from StartPdfConvert to EndPdfConvert.
//
// A caller that hands over the pages in order (announces a page, gives its
// records, announces the next) is served by a PageStream: once the intake
// moves on, the page before is complete, and it is analysed and written
// while the next one arrives. A caller that goes back to an earlier page,
// or keeps using the document after saving it, gets the document held
// whole from then on, each record in memory until the save, as if it had
// never been streamed.
struct Document {
    PageList pages;
    std::unique_ptr<PageStream> stream;
    int32_t handed = 0;   // the pages before this position went to the stream
    bool held = false;    // every page stays whole until the save
    bool streamedSave = false;  // saved from the stream, its pages sorted as a save sorts them
};

// The engine's whole state: one instance per loaded library. Every
// function below is one of the engine's exports.
struct Session {
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    BatchOptions options;  // the batch's choice; a tab and no option before the first
    std::vector<std::string> pdfFiles;  // the batch's chosen files, in order
    QPointer<QFileDialog> pdfOpenDialog;
    QPointer<TFormMain> formMain;
    QPointer<TFormShowProcess> formShowProcess;
    ImageExport images;
    std::optional<Document> document;
    PacedDispatch pacedDispatch;  // after accepted records and before each page's analysis
};

// GetPdfFileName's out buffer, as the plug-in passes it.
inline constexpr std::size_t kFileNameBufferSize = 2000;

// Batch: shows the main dialog modally; 0 when the user chose files, 1 on
// Exit or without a GUI.
int32_t SelectPdfFile(Session& session, const char* pluginPath);
int32_t GetPdfFileCount(const Session& session);
// Copies the path with its NUL into out (kFileNameBufferSize bytes); 1 and
// out untouched when the index names no file or the path does not fit.
int32_t GetPdfFileName(const Session& session, int32_t index, char* out);
int32_t EndAll(Session& session);

// Document cycle.
int32_t SetFileName(Session& session, const char* pdfPath);
int32_t StartPdfConvert(Session& session);
int32_t AddPageInfo(Session& session, PageRecord* page);
int32_t AddTextInfo(Session& session, int32_t pageIndex, TextRecord* text);
int32_t AddPathInfo(Session& session, int32_t pageIndex, PathRecord* path);
int32_t AddImageInfo(Session& session, int32_t pageIndex, ImageRecord* image);
int32_t SaveImage(Session& session, const void* pixels, int32_t byteCount, int32_t depth,
                  int32_t width, int32_t height);
// Mode 4 (in its low byte) analyses every page and writes the output file
// (".txt", or the batch's format).
int32_t SaveToFile(Session& session, int32_t mode);
int32_t EndPdfConvert(Session& session);

}  // namespace gridwise
