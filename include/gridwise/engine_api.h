/* The engine library's thirteen exports, as a caller binds them by name
 * (dlsym) from libgridwisedll.so. Every result is a signed 32-bit integer. */
#ifndef GRIDWISE_ENGINE_API_H
#define GRIDWISE_ENGINE_API_H

#include <stdint.h>

#include "gridwise/records.h"

#ifdef __cplusplus
extern "C" {
#endif

#define GRIDWISE_ENGINE_LIBRARY "libgridwisedll.so"

typedef int32_t (*SelectPdfFileFn)(const char *pluginPath);
typedef int32_t (*GetPdfFileCountFn)(void);
typedef int32_t (*GetPdfFileNameFn)(int32_t index, char *out);
typedef int32_t (*SetFileNameFn)(const char *pdfPath);
typedef int32_t (*StartPdfConvertFn)(void);
typedef int32_t (*AddPageInfoFn)(PageRecord *page);
typedef int32_t (*AddTextInfoFn)(int32_t pageIndex, TextRecord *text);
typedef int32_t (*AddPathInfoFn)(int32_t pageIndex, PathRecord *path);
typedef int32_t (*AddImageInfoFn)(int32_t pageIndex, ImageRecord *image);
typedef int32_t (*SaveImageFn)(const void *pixels, int32_t byteCount, int32_t depth,
                               int32_t width, int32_t height);
typedef int32_t (*SaveToFileFn)(int32_t mode);
typedef int32_t (*EndPdfConvertFn)(void);
typedef int32_t (*EndAllFn)(void);

/* GetPdfFileName's buffer size, as callers pass it. */
#define GRIDWISE_FILE_NAME_BUFFER 2000

#ifdef __cplusplus
}
#endif

#endif
