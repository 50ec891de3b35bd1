#pragma once

#include <cstdint>
#include <vector>

#include "table_types.h"

namespace gridwise {

// The current document's pages in the order they were announced; a page's
// position is the index the intake calls name it by.
using PageList = std::vector<PageRecord*>;

// Intake results: the engine keeps the record, or the caller keeps (and
// frees) it.
inline constexpr int32_t kKept = 0;
inline constexpr int32_t kRefused = 1;

// The page at that position, or null when the index names no page.
PageRecord* PageAt(const PageList& pages, int32_t pageIndex);

// True when the text holds nothing but bytes 0x01..0x20 (or nothing).
bool IsBlankText(const char* text);

// A text of exactly one byte 0x80 or above becomes a plain character:
// 0x93 and 0x94 a double quote, 0x97 a hyphen-minus, any other a blank.
void ReplaceLoneHighByte(char* text);

// Gives the page four new empty lists (texts, paths, images, tables).
void GiveLists(PageRecord& page);

// Gives the page its four empty lists and appends it.
int32_t AddPage(PageList& pages, PageRecord* page);

// Keeps a text run unless it is blank or its page is unknown.
int32_t AddText(PageList& pages, int32_t pageIndex, TextRecord* text);
int32_t AddPath(PageList& pages, int32_t pageIndex, PathRecord* path);
int32_t AddImage(PageList& pages, int32_t pageIndex, ImageRecord* image);

// Frees everything the page owns (texts, paths, images, tables) and its
// four lists, which become null; the record itself stays.
void ReleaseContent(PageRecord& page);

// Frees every page with all it owns (texts, paths, images, tables) and
// empties the list.
void ReleasePages(PageList& pages);

}  // namespace gridwise
