/*
 * Spills a page's texts and paths into a temporary file and later rebuilds them as freshly
 * allocated records. Keep appends every text as a fixed header (box and byte length) followed by
 * its bytes, then every path as box and paint. It notes the starting offset and both counts under
 * the page's position. Restore seeks to that offset and reads the same counts back in the same
 * order. Every rebuilt record comes from zeroed memory, so fields that were not kept read as zero.
 */
#include "record_spill.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "page_store.h"

namespace gridwise {

namespace {

template <class T>
bool Put(std::FILE* file, const T& value)
{
    // True only when the whole object went out; its raw bytes are written as they lie in memory.
    return std::fwrite(&value, sizeof value, 1, file) == 1;
}

template <class T>
void Get(std::FILE* file, T& value)
{
    // A short read throws, so a truncated file never yields a half-filled record.
    if (std::fread(&value, sizeof value, 1, file) != 1)
        throw std::runtime_error("Cannot read back the records of an earlier page");
}

void* AllocateZeroed(std::size_t size)
{
    // calloc zero-fills, which is what makes unkept fields come back as zero; failure throws
    // rather than returning null.
    void* block = std::calloc(1, size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

// Only what the engine reads of a record is kept; the other words come back
// as zeros. A text: its box, its length and its bytes.
struct KeptText {
    int32_t x1, y1, x2, y2;
    // Byte count of the text without its terminator; the bytes follow this header directly.
    uint32_t length;
};
// A path: its box and its paint.
struct KeptPath {
    int32_t x1, y1, x2, y2, paint;
};

bool PutText(std::FILE* file, const TextRecord& text)
{
    // text.text must be a non-null, NUL-terminated string, since its length comes from strlen.
    const KeptText kept{text.x1, text.y1, text.x2, text.y2, uint32_t(std::strlen(text.text))};
    return Put(file, kept) && std::fwrite(text.text, 1, kept.length, file) == kept.length;
}

bool PutPath(std::FILE* file, const PathRecord& path)
{
    return Put(file, KeptPath{path.x1, path.y1, path.x2, path.y2, path.paint});
}

TextRecord* GetText(std::FILE* file)
{
    // Allocated zeroed before any read, so if Get throws, text->text is still null and the
    // cleanup's free of it does nothing.
    auto* text = static_cast<TextRecord*>(AllocateZeroed(sizeof(TextRecord)));
    try {
        KeptText kept;
        Get(file, kept);
        text->x1 = kept.x1;
        text->y1 = kept.y1;
        text->x2 = kept.x2;
        text->y2 = kept.y2;
        // One byte more than stored stays zero as the terminator: a length of 5 allocates 6 bytes,
        // the last one 0.
        text->text = static_cast<char*>(AllocateZeroed(std::size_t(kept.length) + 1));
        if (std::fread(text->text, 1, kept.length, file) != kept.length)
            throw std::runtime_error("Cannot read back the records of an earlier page");
    } catch (...) {
        std::free(text->text);
        std::free(text);
        throw;
    }
    return text;
}

PathRecord* GetPath(std::FILE* file)
{
    // Reading before allocating means a failed read leaves nothing to free.
    KeptPath kept;
    Get(file, kept);
    auto* path = static_cast<PathRecord*>(AllocateZeroed(sizeof(PathRecord)));
    path->x1 = kept.x1;
    path->y1 = kept.y1;
    path->x2 = kept.x2;
    path->y2 = kept.y2;
    path->paint = kept.paint;
    return path;
}

}  // namespace

RecordSpill::RecordSpill() : file_(std::tmpfile()) {}

RecordSpill::~RecordSpill()
{
    if (file_)
        std::fclose(file_);
}

bool RecordSpill::Keep(int32_t position, const PageRecord& page)
{
    if (!file_ || position < 0 || std::fseek(file_, 0, SEEK_END) != 0)
        return false;
    // ftell after the seek to the end is where this page's data begins.
    Kept kept{std::ftell(file_), uint32_t(page.texts->items.size()), uint32_t(page.paths->items.size())};
    for (const TextRecord* text : page.texts->items)
        if (!PutText(file_, *text))
            return false;
    for (const PathRecord* path : page.paths->items)
        if (!PutPath(file_, *path))
            return false;
    // Growing fills skipped positions with offset -1, which Restore refuses: keeping position 3
    // first leaves entries 0 to 2 unusable.
    if (pages_.size() <= std::size_t(position))
        pages_.resize(std::size_t(position) + 1);
    pages_[std::size_t(position)] = kept;
    return true;
}

void RecordSpill::Restore(int32_t position, PageRecord& page)
{
    // The stream was last written, so it is flushed before the seek moves it to reading.
    if (position < 0 || std::size_t(position) >= pages_.size() || pages_[std::size_t(position)].offset < 0 ||
        std::fflush(file_) != 0 || std::fseek(file_, pages_[std::size_t(position)].offset, SEEK_SET) != 0)
        throw std::runtime_error("Cannot read back the records of an earlier page");
    const Kept& kept = pages_[std::size_t(position)];
    GiveLists(page);
    // All texts, then all paths, matching the order Keep wrote them.
    for (uint32_t k = 0; k < kept.texts; ++k)
        page.texts->items.push_back(GetText(file_));
    for (uint32_t k = 0; k < kept.paths; ++k)
        page.paths->items.push_back(GetPath(file_));
}

}  // namespace gridwise
