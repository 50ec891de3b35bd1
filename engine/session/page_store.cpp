/*
 * Holds a document's pages and the records the intake hands over. AddPage gives each page four
 * empty lists, and the Add calls append records to them. A record is taken, and the store then
 * owns it, only when the call answers kKept. ReleaseContent and ReleasePages free the records with
 * std::free and the lists with delete.
 */
#include "page_store.h"

#include <cstdlib>
#include <cstring>

#include "detect_tables.h"

namespace gridwise {

namespace {

bool IsBlankByte(char c)
{
    // The unsigned cast keeps bytes 0x80 and above from counting as blank.
    return static_cast<unsigned char>(c) <= 0x20;
}

void ReleaseTexts(GwTextList* texts)
{
    if (!texts)
        return;
    // Each text owns its string, which is freed before the record.
    for (TextRecord* text : texts->items) {
        std::free(text->text);
        std::free(text);
    }
    delete texts;
}

void ReleasePaths(GwPathList* paths)
{
    if (!paths)
        return;
    for (PathRecord* path : paths->items)
        std::free(path);
    delete paths;
}

void ReleaseImages(GwImageList* images)
{
    if (!images)
        return;
    for (ImageRecord* image : images->items) {
        std::free(image->data);
        std::free(image);
    }
    delete images;
}

void ReleaseTableList(GwTableList* tables)
{
    if (!tables)
        return;
    ReleaseTables(tables->items);
    delete tables;
}

}  // namespace

PageRecord* PageAt(const PageList& pages, int32_t pageIndex)
{
    // A negative index or one past the end gives null, so callers refuse the record.
    if (pageIndex < 0 || std::size_t(pageIndex) >= pages.size())
        return nullptr;
    return pages[std::size_t(pageIndex)];
}

bool IsBlankText(const char* text)
{
    if (!text)
        return true;
    for (; *text; ++text)
        if (!IsBlankByte(*text))
            return false;
    return true;
}

void ReplaceLoneHighByte(char* text)
{
    const auto byte = static_cast<unsigned char>(text[0]);
    // Only a text of exactly one byte is changed; longer texts are left as they are.
    if (byte < 0x80 || text[1] != '\0')
        return;
    switch (byte) {
    case 0x93:
    case 0x94:
        text[0] = '"';
        break;
    case 0x97:
        text[0] = '-';
        break;
    default:
        text[0] = ' ';
        break;
    }
}

void GiveLists(PageRecord& page)
{
    page.texts = new GwTextList;
    page.paths = new GwPathList;
    page.images = new GwImageList;
    page.tables = new GwTableList;
}

int32_t AddPage(PageList& pages, PageRecord* page)
{
    if (!page)
        return kRefused;
    // Lists are given before appending, so every listed page has them.
    GiveLists(*page);
    pages.push_back(page);
    return kKept;
}

int32_t AddText(PageList& pages, int32_t pageIndex, TextRecord* text)
{
    // The text pointer is checked before its string is read. A refused record is left untouched
    // for the caller.
    if (!text || IsBlankText(text->text))
        return kRefused;
    PageRecord* page = PageAt(pages, pageIndex);
    if (!page)
        return kRefused;
    ReplaceLoneHighByte(text->text);
    page->texts->items.push_back(text);
    return kKept;
}

int32_t AddPath(PageList& pages, int32_t pageIndex, PathRecord* path)
{
    PageRecord* page = PageAt(pages, pageIndex);
    if (!page || !path)
        return kRefused;
    page->paths->items.push_back(path);
    return kKept;
}

int32_t AddImage(PageList& pages, int32_t pageIndex, ImageRecord* image)
{
    PageRecord* page = PageAt(pages, pageIndex);
    if (!page || !image)
        return kRefused;
    page->images->items.push_back(image);
    return kKept;
}

void ReleaseContent(PageRecord& page)
{
    ReleaseTexts(page.texts);
    ReleasePaths(page.paths);
    ReleaseImages(page.images);
    ReleaseTableList(page.tables);
    // Null lists make a second release do nothing, and a null texts list marks a page whose
    // records were released.
    page.texts = nullptr;
    page.paths = nullptr;
    page.images = nullptr;
    page.tables = nullptr;
}

void ReleasePages(PageList& pages)
{
    // Entries are never null, because AddPage refuses a null page.
    for (PageRecord* page : pages) {
        ReleaseContent(*page);
        std::free(page);
    }
    pages.clear();
}

}  // namespace gridwise
