// The engine's thirteen C exports: each forwards to the session of this
// loaded copy of the library.
#include "gridwise/engine_api.h"
#include "messages.h"
#include "session.h"

#include <exception>
#include <type_traits>

// extern "C" keeps the names unmangled, and default visibility keeps them exported even when the
// library's other symbols are built hidden.
#define GRIDWISE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

gridwise::Session& TheSession()
{
    // A function-local static is built on the first call, with initialisation that is thread-safe
    // under C++11, so every export in one loaded copy of the library shares this single session.
    static gridwise::Session session;
    return session;
}

// No C++ exception may cross into a caller built with another runtime: a
// failure is shown and the call answers as refused (or 0 where 0 is no
// result).
template <class Call>
int32_t Shielded(int32_t onFailure, Call call) noexcept
{
    try {
        // Every exception is caught here, so the noexcept on Shielded never has to end the
        // process.
        return call(TheSession());
    } catch (const std::exception& error) {
        gridwise::ShowMessage(error.what());
    } catch (...) {
        gridwise::ShowMessage("Unexpected engine failure");
    }
    // Reached only after one of the handlers has shown its message.
    return onFailure;
}

using gridwise::kRefused;
// Used by the calls that return a count or a result, where 0 already means nothing.
constexpr int32_t kNoResult = 0;

}  // namespace

GRIDWISE_EXPORT int32_t SelectPdfFile(const char* pluginPath)
{
    return Shielded(kRefused, [&](auto& s) { return gridwise::SelectPdfFile(s, pluginPath); });
}

GRIDWISE_EXPORT int32_t GetPdfFileCount(void)
{
    return Shielded(kNoResult, [&](auto& s) { return gridwise::GetPdfFileCount(s); });
}

GRIDWISE_EXPORT int32_t GetPdfFileName(int32_t index, char* out)
{
    return Shielded(kRefused, [&](auto& s) { return gridwise::GetPdfFileName(s, index, out); });
}

GRIDWISE_EXPORT int32_t SetFileName(const char* pdfPath)
{
    // The file-name, start and end calls fail with 0 instead of kRefused.
    return Shielded(kNoResult, [&](auto& s) { return gridwise::SetFileName(s, pdfPath); });
}

GRIDWISE_EXPORT int32_t StartPdfConvert(void)
{
    return Shielded(kNoResult, [&](auto& s) { return gridwise::StartPdfConvert(s); });
}

GRIDWISE_EXPORT int32_t AddPageInfo(PageRecord* page)
{
    // The record pointers are passed on unchanged; the session decides what a null pointer means.
    return Shielded(kRefused, [&](auto& s) { return gridwise::AddPageInfo(s, page); });
}

GRIDWISE_EXPORT int32_t AddTextInfo(int32_t pageIndex, TextRecord* text)
{
    return Shielded(kRefused, [&](auto& s) { return gridwise::AddTextInfo(s, pageIndex, text); });
}

GRIDWISE_EXPORT int32_t AddPathInfo(int32_t pageIndex, PathRecord* path)
{
    return Shielded(kRefused, [&](auto& s) { return gridwise::AddPathInfo(s, pageIndex, path); });
}

GRIDWISE_EXPORT int32_t AddImageInfo(int32_t pageIndex, ImageRecord* image)
{
    return Shielded(kRefused, [&](auto& s) { return gridwise::AddImageInfo(s, pageIndex, image); });
}

GRIDWISE_EXPORT int32_t SaveImage(const void* pixels, int32_t byteCount, int32_t depth,
                                  int32_t width, int32_t height)
{
    // SaveImage goes to the session directly, without Shielded, so no failure value is substituted
    // for its result here.
    return gridwise::SaveImage(TheSession(), pixels, byteCount, depth, width, height);
}

GRIDWISE_EXPORT int32_t SaveToFile(int32_t mode)
{
    return Shielded(kNoResult, [&](auto& s) { return gridwise::SaveToFile(s, mode); });
}

GRIDWISE_EXPORT int32_t EndPdfConvert(void)
{
    return Shielded(kNoResult, [&](auto& s) { return gridwise::EndPdfConvert(s); });
}

GRIDWISE_EXPORT int32_t EndAll(void)
{
    return Shielded(kNoResult, [&](auto& s) { return gridwise::EndAll(s); });
}

// The exports must keep the signatures callers bind them with.
static_assert(std::is_same_v<decltype(&SelectPdfFile), SelectPdfFileFn>);
// Each pointer type comes from engine_api.h, so changing a parameter or return type in one place
// but not the other stops the compile.
static_assert(std::is_same_v<decltype(&GetPdfFileCount), GetPdfFileCountFn>);
static_assert(std::is_same_v<decltype(&GetPdfFileName), GetPdfFileNameFn>);
static_assert(std::is_same_v<decltype(&SetFileName), SetFileNameFn>);
static_assert(std::is_same_v<decltype(&StartPdfConvert), StartPdfConvertFn>);
static_assert(std::is_same_v<decltype(&AddPageInfo), AddPageInfoFn>);
static_assert(std::is_same_v<decltype(&AddTextInfo), AddTextInfoFn>);
static_assert(std::is_same_v<decltype(&AddPathInfo), AddPathInfoFn>);
static_assert(std::is_same_v<decltype(&AddImageInfo), AddImageInfoFn>);
static_assert(std::is_same_v<decltype(&SaveImage), SaveImageFn>);
static_assert(std::is_same_v<decltype(&SaveToFile), SaveToFileFn>);
static_assert(std::is_same_v<decltype(&EndPdfConvert), EndPdfConvertFn>);
static_assert(std::is_same_v<decltype(&EndAll), EndAllFn>);
