// A stand-in for the conversion engine: it records every call as one line,
// answers as scripted, and owns the records it accepts exactly as the
// engine does (freed with free when the document ends).
#include "stub_engine.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gridwise/records.h"

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using gridwise::stub::StubEngineScript;

// Reaches the script through StubEngineScriptOf, which the test program exports, so the library
// and the test share one object.
StubEngineScript& Script() { return *StubEngineScriptOf(); }

// The events vector must be set before the first record, including the "load" recorded while the
// library loads.
void Record(const std::string& event) { Script().events->push_back(event); }

// Four space-separated integers: Box(1, 2, 3, 4) gives "1 2 3 4".
std::string Box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " + std::to_string(y2);
}

// Accepted records, held so that EndPdfConvert can free them as the engine's own.
struct KeptRecords {
    std::vector<PageRecord*> pages;
    std::vector<TextRecord*> texts;
    std::vector<PathRecord*> paths;

    // Frees each text's string before its record, then resets all three lists so the next document
    // starts empty.
    void Release() {
        for (TextRecord* text : texts) {
            std::free(text->text);
            std::free(text);
        }
        for (PathRecord* path : paths) std::free(path);
        for (PageRecord* page : pages) std::free(page);
        *this = KeptRecords{};
    }
};
// Shared by every call from load to unload.
KeptRecords kept;

// Records when this library is loaded and unloaded.
struct LoadRecorder {
    // A static object's constructor and destructor run when the library is loaded and unloaded, so
    // "load" and "unload" bracket the library's other events.
    LoadRecorder() { Record("load"); }
    ~LoadRecorder() { Record("unload"); }
} loadRecorder;

// Blank means every byte is at or below 0x20; an empty string is blank.
bool IsBlank(const char* text) {
    for (const char* c = text; *c != '\0'; ++c)
        if (static_cast<unsigned char>(*c) > 0x20) return false;
    return true;
}

}  // namespace

STUB_EXPORT int32_t SelectPdfFile(const char* pluginPath) {
    Record(std::string("SelectPdfFile ") + pluginPath);
    return Script().selectResult;
}

STUB_EXPORT int32_t GetPdfFileCount() {
    Record("GetPdfFileCount");
    return static_cast<int32_t>(Script().files.size());
}

STUB_EXPORT int32_t GetPdfFileName(int32_t index, char* out) {
    Record("GetPdfFileName " + std::to_string(index));
    // Answers 1 and leaves `out` untouched for an out-of-range or unnamed index.
    if (index < 0 || index >= static_cast<int32_t>(Script().files.size()) || Script().unnamedFiles.count(index))
        return 1;
    // `out` must hold the whole name and its terminator, since no length is passed.
    std::strcpy(out, Script().files[static_cast<size_t>(index)].c_str());
    return 0;
}

STUB_EXPORT int32_t SetFileName(const char* pdfPath) {
    Record(std::string("SetFileName ") + pdfPath);
    return 0;
}

STUB_EXPORT int32_t StartPdfConvert() {
    Record("StartPdfConvert");
    return 0;
}

STUB_EXPORT int32_t AddPageInfo(PageRecord* page) {
    Record("AddPageInfo " + std::to_string(page->pageIndex) + " box " +
           Box(page->boxLeft, page->boxTop, page->boxRight, page->boxBottom));
    kept.pages.push_back(page);
    return 0;
}

STUB_EXPORT int32_t AddTextInfo(int32_t pageIndex, TextRecord* text) {
    Record("AddTextInfo " + std::to_string(pageIndex) + " '" + text->text + "' " +
           Box(text->x1, text->y1, text->x2, text->y2) + " scale " + std::to_string(text->scaleX) + " " +
           std::to_string(text->scaleY) + " run " + std::to_string(text->runIndex) + " element " +
           std::to_string(text->elementIndex) + " page " + std::to_string(text->pageIndex));
    // A blank text is refused: its string and record pointers are logged, and it is not kept, so
    // EndPdfConvert does not free it.
    if (IsBlank(text->text)) {
        Script().refusedBlocks.push_back(text->text);
        Script().refusedBlocks.push_back(text);
        return 1;
    }
    kept.texts.push_back(text);
    return 0;
}

STUB_EXPORT int32_t AddPathInfo(int32_t pageIndex, PathRecord* path) {
    Record("AddPathInfo " + std::to_string(pageIndex) + " " + Box(path->x1, path->y1, path->x2, path->y2) +
           " paint " + std::to_string(path->paint) + " element " + std::to_string(path->elementIndex) + " page " +
           std::to_string(path->pageIndex));
    kept.paths.push_back(path);
    return 0;
}

STUB_EXPORT int32_t AddImageInfo(int32_t pageIndex, ImageRecord*) {
    Record("AddImageInfo " + std::to_string(pageIndex));
    // Every image is refused with 1 and nothing is kept.
    return 1;
}

#ifndef STUB_WITHOUT_SAVE_IMAGE
// Left out when built with STUB_WITHOUT_SAVE_IMAGE, which gives the partial library.
STUB_EXPORT int32_t SaveImage(const void*, int32_t, int32_t, int32_t, int32_t) {
    Record("SaveImage");
    return 0;
}
#endif

STUB_EXPORT int32_t SaveToFile(int32_t mode) {
    Record("SaveToFile " + std::to_string(mode));
    return 0;
}

STUB_EXPORT int32_t EndPdfConvert() {
    Record("EndPdfConvert");
    // Frees every accepted record after recording the call.
    kept.Release();
    return 0;
}

STUB_EXPORT int32_t EndAll() {
    Record("EndAll");
    return 0;
}
