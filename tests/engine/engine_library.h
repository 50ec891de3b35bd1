// Loads the built engine library by path and binds its thirteen exports by
// name, as the plug-in does.
#pragma once

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "gridwise/engine_api.h"

namespace gridwise_test {

// Owns one dlopen handle and one pointer per export; each pointer is null until bound, and
// construction either binds all thirteen or throws.
struct EngineLibrary {
    void* handle = nullptr;
    SelectPdfFileFn SelectPdfFile = nullptr;
    GetPdfFileCountFn GetPdfFileCount = nullptr;
    GetPdfFileNameFn GetPdfFileName = nullptr;
    SetFileNameFn SetFileName = nullptr;
    StartPdfConvertFn StartPdfConvert = nullptr;
    AddPageInfoFn AddPageInfo = nullptr;
    AddTextInfoFn AddTextInfo = nullptr;
    AddPathInfoFn AddPathInfo = nullptr;
    AddImageInfoFn AddImageInfo = nullptr;
    SaveImageFn SaveImage = nullptr;
    SaveToFileFn SaveToFile = nullptr;
    EndPdfConvertFn EndPdfConvert = nullptr;
    EndAllFn EndAll = nullptr;

    EngineLibrary()
    {
        // RTLD_NOW resolves every undefined symbol at load time, so a missing dependency fails
        // here and not at a first call. RTLD_LOCAL keeps the engine's symbols out of the global
        // namespace; dlerror supplies the loader's message.
        handle = dlopen(GRIDWISE_ENGINE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error(dlerror());
        Bind(SelectPdfFile, "SelectPdfFile");
        Bind(GetPdfFileCount, "GetPdfFileCount");
        Bind(GetPdfFileName, "GetPdfFileName");
        Bind(SetFileName, "SetFileName");
        Bind(StartPdfConvert, "StartPdfConvert");
        Bind(AddPageInfo, "AddPageInfo");
        Bind(AddTextInfo, "AddTextInfo");
        Bind(AddPathInfo, "AddPathInfo");
        Bind(AddImageInfo, "AddImageInfo");
        Bind(SaveImage, "SaveImage");
        Bind(SaveToFile, "SaveToFile");
        Bind(EndPdfConvert, "EndPdfConvert");
        Bind(EndAll, "EndAll");
    }
    ~EngineLibrary() { Close(); }
    // Copies are deleted because two copies would each dlclose the same handle.
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    // Resets the handle to null, so the destructor after an explicit Close does nothing more.
    void Close()
    {
        if (handle)
            dlclose(handle);
        handle = nullptr;
    }

    // True while some copy of the engine is still mapped in the process.
    static bool StillLoaded()
    {
        // RTLD_NOLOAD returns a handle only when the library is already resident and never loads
        // it; a successful probe raises the reference count, which the dlclose below gives back.
        void* probe = dlopen(GRIDWISE_ENGINE_PATH, RTLD_NOW | RTLD_NOLOAD);
        if (!probe)
            return false;
        dlclose(probe);
        return true;
    }

private:
    template <class Fn>
    void Bind(Fn& fn, const char* name)
    {
        // An export that is absent comes back null and throws with its name, so a constructed
        // object has no null pointer.
        fn = reinterpret_cast<Fn>(dlsym(handle, name));
        if (!fn)
            throw std::runtime_error(std::string("missing export ") + name);
    }
};

}  // namespace gridwise_test
