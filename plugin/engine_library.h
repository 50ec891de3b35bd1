// Loading the conversion engine and binding its thirteen entries by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gridwise/engine_api.h"

namespace gridwise::plugin {

// The engine's entries, in the order they are bound.
struct EngineEntries {
    SelectPdfFileFn SelectPdfFile = nullptr;
    EndAllFn EndAll = nullptr;
    StartPdfConvertFn StartPdfConvert = nullptr;
    EndPdfConvertFn EndPdfConvert = nullptr;
    SaveToFileFn SaveToFile = nullptr;
    SetFileNameFn SetFileName = nullptr;
    SaveImageFn SaveImage = nullptr;
    AddPageInfoFn AddPageInfo = nullptr;
    AddTextInfoFn AddTextInfo = nullptr;
    AddPathInfoFn AddPathInfo = nullptr;
    AddImageInfoFn AddImageInfo = nullptr;
    GetPdfFileCountFn GetPdfFileCount = nullptr;
    GetPdfFileNameFn GetPdfFileName = nullptr;
};

struct LibraryCloser {
    void operator()(void* library) const;
};
// A loaded library; unloaded when it goes out of scope.
using LibraryHandle = std::unique_ptr<void, LibraryCloser>;

// The folder part of a path: everything before its last separator ('/' or
// '\'); empty when there is none.
std::string FolderOf(const std::string& path);

// The folder of the running program, from /proc/self/exe.
std::string ProgramFolder();

// Loads the engine as the platform loader looks for a bare library name:
// <programFolder>/libgridwisedll.so first, then the bare name through the
// ordinary search. Null when neither loads.
LibraryHandle OpenEngine(const std::string& programFolder);

// Binds every entry of `entries` from `library`; answers the names of the
// entries the library lacks, in binding order (empty when all are bound).
std::vector<std::string> BindEngine(void* library, EngineEntries& entries);

}  // namespace gridwise::plugin
