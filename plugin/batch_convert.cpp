#include "batch_convert.h"

#include "PIHeaders.h"
#include "page_walk.h"

namespace gridwise::plugin {

namespace {

struct OpenedDocument {
    AVDoc view = nullptr;
    PDDoc doc = nullptr;
    int32_t pageCount = 0;
};

AVDoc OpenInHost(const char* fileName) {
    const ASPathName path = ASPathFromPlatformPath(const_cast<char*>(fileName));
    const ASFileSys fileSys = ASGetDefaultFileSys();
    AVDoc view = nullptr;
    try {
        view = AVDocOpenFromFile(path, fileSys, nullptr);
    } catch (...) {
        ASFileSysReleasePath(fileSys, path);
        throw;
    }
    ASFileSysReleasePath(fileSys, path);
    if (view == nullptr) throw ASHostException(kASErrFileOpen, "the host could not open it");
    return view;
}

// Opens the file inside an exception frame. On failure the alert names the
// file and the host's reason, and the answer holds no document.
OpenedDocument OpenDocument(const char* fileName) {
    OpenedDocument opened;
    DURING
        opened.view = OpenInHost(fileName);
        opened.doc = AVDocGetPDDoc(opened.view);
        opened.pageCount = PDDocGetNumPages(opened.doc);
    HANDLER
        ReportFailure(std::string("Cannot convert ") + fileName + ": " + ERRORMESSAGE);
        if (opened.view != nullptr) AVDocClose(opened.view, true);
        opened = OpenedDocument{};
    END_HANDLER
    return opened;
}

void ConvertPages(const OpenedDocument& opened, const EngineEntries& engine) {
    for (int32_t pageIndex = 0; pageIndex < opened.pageCount; ++pageIndex) {
        DURING
            ExtractPage(opened.doc, pageIndex, engine);
        HANDLER
            ReportFailure("Convert failed.");
        END_HANDLER
    }
}

// One document cycle. A file that cannot be opened closes its cycle without
// SaveToFile, so no empty text file stands in for a result.
void ConvertFile(int32_t fileIndex, const EngineEntries& engine) {
    char fileName[GRIDWISE_FILE_NAME_BUFFER] = {};
    if (engine.GetPdfFileName(fileIndex, fileName) != 0) {
        ReportFailure("File " + std::to_string(fileIndex + 1) +
                      " of the selection was skipped: its path is too long.");
        return;
    }
    engine.SetFileName(fileName);
    engine.StartPdfConvert();
    const OpenedDocument opened = OpenDocument(fileName);
    if (opened.view == nullptr) {
        engine.EndPdfConvert();
        return;
    }
    ConvertPages(opened, engine);
    engine.SaveToFile(4);
    engine.EndPdfConvert();
    AVDocClose(opened.view, true);
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace

std::string PluginPath(const std::string& programFolder) {
    return programFolder + "/plug_ins/gridwise.api";
}

void ReportFailure(const std::string& message) {
    AVAlert(ALERT_NOTE, message.c_str(), "OK", nullptr, nullptr, false);
}

bool RunBatch(const EngineEntries& engine, const std::string& pluginPath) {
    if (engine.SelectPdfFile(pluginPath.c_str()) == 1) return false;
    const int32_t fileCount = engine.GetPdfFileCount();
    for (int32_t fileIndex = 0; fileIndex < fileCount; ++fileIndex) ConvertFile(fileIndex, engine);
    engine.EndAll();
    return true;
}

namespace {

// Loads and binds the engine and runs one session; the engine is unloaded
// on return. Answers true when a session ran to its end.
bool RunEngineSession(const std::string& programFolder) {
    const LibraryHandle library = OpenEngine(programFolder);
    if (!library) {
        AVAlertNote("dll not found!");
        return false;
    }
    EngineEntries engine;
    const std::vector<std::string> missing = BindEngine(library.get(), engine);
    if (!missing.empty()) {
        ReportFailure(std::string("The conversion engine " GRIDWISE_ENGINE_LIBRARY " lacks the ") +
                      (missing.size() == 1 ? "entry " : "entries ") + JoinNames(missing) +
                      "; nothing was converted.");
        return false;
    }
    return RunBatch(engine, PluginPath(programFolder));
}

}  // namespace

void BatchConvert(const std::string& programFolder) {
    if (RunEngineSession(programFolder)) AVAlertNote("OK!");
}

}  // namespace gridwise::plugin
