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
    return std::fwrite(&value, sizeof value, 1, file) == 1;
}

template <class T>
void Get(std::FILE* file, T& value)
{
    if (std::fread(&value, sizeof value, 1, file) != 1)
        throw std::runtime_error("Cannot read back the records of an earlier page");
}

void* Allocate(std::size_t size)
{
    void* block = std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

// A text is its record's words (the text pointer left out of use), its
// length and its bytes.
bool PutText(std::FILE* file, const TextRecord& text)
{
    const auto length = uint32_t(std::strlen(text.text));
    return Put(file, text) && Put(file, length) && std::fwrite(text.text, 1, length, file) == length;
}

TextRecord* GetText(std::FILE* file)
{
    auto* text = static_cast<TextRecord*>(Allocate(sizeof(TextRecord)));
    text->text = nullptr;
    try {
        Get(file, *text);
        uint32_t length = 0;
        Get(file, length);
        text->text = static_cast<char*>(Allocate(length + 1));
        if (std::fread(text->text, 1, length, file) != length)
            throw std::runtime_error("Cannot read back the records of an earlier page");
        text->text[length] = '\0';
    } catch (...) {
        std::free(text->text);
        std::free(text);
        throw;
    }
    return text;
}

PathRecord* GetPath(std::FILE* file)
{
    auto* path = static_cast<PathRecord*>(Allocate(sizeof(PathRecord)));
    try {
        Get(file, *path);
    } catch (...) {
        std::free(path);
        throw;
    }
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
    Kept kept{std::ftell(file_), uint32_t(page.texts->items.size()), uint32_t(page.paths->items.size())};
    for (const TextRecord* text : page.texts->items)
        if (!PutText(file_, *text))
            return false;
    for (const PathRecord* path : page.paths->items)
        if (!Put(file_, *path))
            return false;
    if (pages_.size() <= std::size_t(position))
        pages_.resize(std::size_t(position) + 1);
    pages_[std::size_t(position)] = kept;
    return true;
}

void RecordSpill::Restore(int32_t position, PageRecord& page)
{
    if (position < 0 || std::size_t(position) >= pages_.size() || pages_[std::size_t(position)].offset < 0 ||
        std::fflush(file_) != 0 || std::fseek(file_, pages_[std::size_t(position)].offset, SEEK_SET) != 0)
        throw std::runtime_error("Cannot read back the records of an earlier page");
    const Kept& kept = pages_[std::size_t(position)];
    GiveLists(page);
    for (uint32_t k = 0; k < kept.texts; ++k)
        page.texts->items.push_back(GetText(file_));
    for (uint32_t k = 0; k < kept.paths; ++k)
        page.paths->items.push_back(GetPath(file_));
}

}  // namespace gridwise
