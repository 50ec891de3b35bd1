// Records as the plug-in makes them: malloc'ed, texts in their own block.
#pragma once

#include <cstdlib>
#include <cstring>

#include "gridwise/records.h"

namespace gridwise_test {

inline PageRecord* NewPage(int32_t pageIndex)
{
    // calloc zeroes every field, so only the index and the 612 by 792 point box are set.
    auto* page = static_cast<PageRecord*>(std::calloc(1, sizeof(PageRecord)));
    page->pageIndex = pageIndex;
    page->boxRight = 612;
    page->boxBottom = 792;
    return page;
}

inline TextRecord* NewText(const char* text, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    auto* record = static_cast<TextRecord*>(std::calloc(1, sizeof(TextRecord)));
    // A null text stays null; any other text is copied into its own malloc'ed block.
    record->text = text ? strdup(text) : nullptr;
    record->x1 = x1;
    record->y1 = y1;
    record->x2 = x2;
    record->y2 = y2;
    return record;
}

inline PathRecord* NewPath(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t paint = 1)
{
    auto* record = static_cast<PathRecord*>(std::calloc(1, sizeof(PathRecord)));
    record->x1 = x1;
    record->y1 = y1;
    record->x2 = x2;
    record->y2 = y2;
    record->paint = paint;
    return record;
}

// Frees both blocks that NewText allocated, the text first.
inline void FreeText(TextRecord* record)
{
    std::free(record->text);
    std::free(record);
}

}  // namespace gridwise_test
