#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "gridwise/records.h"

namespace gridwise {

// The texts and paths of pages whose records left memory once analysed,
// kept compactly in an unnamed temporary file until the document ends: a
// caller that goes back to such a page, or saves twice, gets them back as
// they were handed over, in the same order: the words the engine reads
// (boxes, paint, the text), the others zero. Images are not kept: nothing
// reads them.
class RecordSpill {
public:
    RecordSpill();
    ~RecordSpill();
    RecordSpill(const RecordSpill&) = delete;
    RecordSpill& operator=(const RecordSpill&) = delete;

    // Whether the temporary file could be made.
    bool Usable() const { return file_ != nullptr; }
    // Writes the page's texts and paths under its position; false when
    // the file cannot take them.
    bool Keep(int32_t position, const PageRecord& page);
    // Gives a page whose lists were released new lists: its kept texts and
    // paths, as newly allocated records the page owns, and no images or
    // tables. Throws when the file cannot be read back.
    void Restore(int32_t position, PageRecord& page);

private:
    struct Kept {
        long offset = -1;
        uint32_t texts = 0, paths = 0;
    };
    std::FILE* file_;
    std::vector<Kept> pages_;
};

}  // namespace gridwise
