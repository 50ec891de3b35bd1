/*
 * Loads the conversion engine with the dynamic loader and binds its entries by name. OpenEngine
 * tries the program's own folder, found through ProgramFolder and FolderOf, before the loader's
 * ordinary search. BindEngine then fills EngineEntries from the handle, and those pointers stay
 * usable only while that handle keeps the library loaded.
 */
#include "engine_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace gridwise::plugin {

namespace {

template <typename Entry>
void BindEntry(void* library, const char* name, Entry& entry, std::vector<std::string>& missing) {
    // A null from dlsym marks the entry absent, but binding goes on, so every missing name is
    // collected, not just the first.
    entry = reinterpret_cast<Entry>(dlsym(library, name));
    if (entry == nullptr) missing.emplace_back(name);
}

// Loads `path`; on failure adds the loader's reason to `reasons`.
void* LoadLibrary(const std::string& path, std::string& reasons) {
    // RTLD_NOW resolves all of the engine's symbols now, so an unresolved dependency fails here
    // with a reason instead of at a first call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) reasons += std::string("gridwise: ") + dlerror() + "\n";
    return library;
}

}  // namespace

void LibraryCloser::operator()(void* library) const { dlclose(library); }

std::string FolderOf(const std::string& path) {
    // For "/opt/tool/bin/app" this gives "/opt/tool/bin"; for "app" or "/app" it gives an empty
    // string.
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string ProgramFolder() {
    std::string path(256, '\0');
    for (;;) {
        // readlink neither NUL-terminates nor reports truncation, and a length equal to the buffer
        // size may be cut short, so the buffer doubles (256, 512, ...) and the read repeats.
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return std::string();
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return FolderOf(path);
        }
        path.resize(path.size() * 2);
    }
}

LibraryHandle OpenEngine(const std::string& programFolder) {
    std::string reasons;
    void* library = nullptr;
    // An empty folder skips this first attempt; the reasons from both failed attempts accumulate,
    // one "gridwise: " line each.
    if (!programFolder.empty()) library = LoadLibrary(programFolder + "/" + GRIDWISE_ENGINE_LIBRARY, reasons);
    if (library == nullptr) library = LoadLibrary(GRIDWISE_ENGINE_LIBRARY, reasons);
    // The alert only says that the engine is missing; the loader's reasons
    // tell a maintainer why.
    if (library == nullptr) std::fputs(reasons.c_str(), stderr);
    return LibraryHandle(library);
}

std::vector<std::string> BindEngine(void* library, EngineEntries& entries) {
    std::vector<std::string> missing;
    BindEntry(library, "SelectPdfFile", entries.SelectPdfFile, missing);
    BindEntry(library, "EndAll", entries.EndAll, missing);
    BindEntry(library, "StartPdfConvert", entries.StartPdfConvert, missing);
    BindEntry(library, "EndPdfConvert", entries.EndPdfConvert, missing);
    BindEntry(library, "SaveToFile", entries.SaveToFile, missing);
    BindEntry(library, "SetFileName", entries.SetFileName, missing);
    BindEntry(library, "SaveImage", entries.SaveImage, missing);
    BindEntry(library, "AddPageInfo", entries.AddPageInfo, missing);
    BindEntry(library, "AddTextInfo", entries.AddTextInfo, missing);
    BindEntry(library, "AddPathInfo", entries.AddPathInfo, missing);
    BindEntry(library, "AddImageInfo", entries.AddImageInfo, missing);
    BindEntry(library, "GetPdfFileCount", entries.GetPdfFileCount, missing);
    BindEntry(library, "GetPdfFileName", entries.GetPdfFileName, missing);
    return missing;
}

}  // namespace gridwise::plugin
