// The engine's thirteen C exports: each forwards to the session of this
// loaded copy of the library.
#include "gridwise/engine_api.h"
#include "session.h"

#include <type_traits>

#define GRIDWISE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

gridwise::Session& TheSession()
{
    static gridwise::Session session;
    return session;
}

}  // namespace

GRIDWISE_EXPORT int32_t SelectPdfFile(const char* pluginPath)
{
    return gridwise::SelectPdfFile(TheSession(), pluginPath);
}

GRIDWISE_EXPORT int32_t GetPdfFileCount(void)
{
    return gridwise::GetPdfFileCount(TheSession());
}

GRIDWISE_EXPORT int32_t GetPdfFileName(int32_t index, char* out)
{
    return gridwise::GetPdfFileName(TheSession(), index, out);
}

GRIDWISE_EXPORT int32_t SetFileName(const char* pdfPath)
{
    return gridwise::SetFileName(TheSession(), pdfPath);
}

GRIDWISE_EXPORT int32_t StartPdfConvert(void)
{
    return gridwise::StartPdfConvert(TheSession());
}

GRIDWISE_EXPORT int32_t AddPageInfo(PageRecord* page)
{
    return gridwise::AddPageInfo(TheSession(), page);
}

GRIDWISE_EXPORT int32_t AddTextInfo(int32_t pageIndex, TextRecord* text)
{
    return gridwise::AddTextInfo(TheSession(), pageIndex, text);
}

GRIDWISE_EXPORT int32_t AddPathInfo(int32_t pageIndex, PathRecord* path)
{
    return gridwise::AddPathInfo(TheSession(), pageIndex, path);
}

GRIDWISE_EXPORT int32_t AddImageInfo(int32_t pageIndex, ImageRecord* image)
{
    return gridwise::AddImageInfo(TheSession(), pageIndex, image);
}

GRIDWISE_EXPORT int32_t SaveImage(const void* pixels, int32_t byteCount, int32_t depth,
                                  int32_t width, int32_t height)
{
    return gridwise::SaveImage(TheSession(), pixels, byteCount, depth, width, height);
}

GRIDWISE_EXPORT int32_t SaveToFile(int32_t mode)
{
    return gridwise::SaveToFile(TheSession(), mode);
}

GRIDWISE_EXPORT int32_t EndPdfConvert(void)
{
    return gridwise::EndPdfConvert(TheSession());
}

GRIDWISE_EXPORT int32_t EndAll(void)
{
    return gridwise::EndAll(TheSession());
}

// The exports must keep the signatures callers bind them with.
static_assert(std::is_same_v<decltype(&SelectPdfFile), SelectPdfFileFn>);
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
