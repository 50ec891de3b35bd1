#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "gridwise/records.h"

// Engine records read from fuzzer input. Every record and text is its own
// malloc block, as the plug-in hands them over.
namespace gridwise::fuzz {

// A coordinate: mostly within a page, so that lines meet and tables form,
// sometimes at or next to the ends of the 32-bit range, sometimes anything.
inline int32_t Coordinate(FuzzedDataProvider& in)
{
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return in.PickValueInArray({kMin, kMin + 1, -1, 0, 1, kMax - 1, kMax});
    case 1:
        return in.ConsumeIntegral<int32_t>();
    default:
        return in.ConsumeIntegralInRange<int32_t>(-20, 800);
    }
}

// A NUL-terminated copy of up to `maxLength` bytes of any value (a NUL in
// them ends the text early), or null.
inline char* NewText(FuzzedDataProvider& in, std::size_t maxLength)
{
    if (in.ConsumeIntegralInRange(0, 15) == 0)
        return nullptr;
    const std::string bytes = in.ConsumeRandomLengthString(maxLength);
    auto* text = static_cast<char*>(std::malloc(bytes.size() + 1));
    std::memcpy(text, bytes.c_str(), bytes.size() + 1);
    return text;
}

inline TextRecord* NewTextRecord(FuzzedDataProvider& in, int32_t pageIndex)
{
    auto* record = static_cast<TextRecord*>(std::calloc(1, sizeof(TextRecord)));
    record->text = NewText(in, 40);
    record->x1 = Coordinate(in);
    record->y1 = Coordinate(in);
    record->x2 = Coordinate(in);
    record->y2 = Coordinate(in);
    record->scaleX = in.ConsumeIntegral<int32_t>();
    record->scaleY = in.ConsumeIntegral<int32_t>();
    record->pageIndex = pageIndex;
    return record;
}

inline void FreeTextRecord(TextRecord* record)
{
    std::free(record->text);
    std::free(record);
}

// A path of any paint value, stroked (1) most often.
inline PathRecord* NewPathRecord(FuzzedDataProvider& in, int32_t pageIndex)
{
    auto* record = static_cast<PathRecord*>(std::calloc(1, sizeof(PathRecord)));
    record->x1 = Coordinate(in);
    record->y1 = Coordinate(in);
    record->x2 = Coordinate(in);
    record->y2 = Coordinate(in);
    record->paint = in.ConsumeBool() ? 1 : in.ConsumeIntegral<int32_t>();
    record->pageIndex = pageIndex;
    return record;
}

}  // namespace gridwise::fuzz
