// The page walk: one page of an open document becomes a PageRecord followed
// by a TextRecord per text run and a PathRecord per path, in content order.
#pragma once

#include <cstdint>

#include "PIHeaders.h"
#include "engine_library.h"

namespace gridwise::plugin {

// Rounds a 16.16 fixed value to whole points, halves upward, and keeps the
// low 16 bits as a signed number (40000 points arrive as -25536).
int32_t RoundFixed(ASFixed value);

// The distance in whole points of `value` below `boxTop`; the subtraction is
// made on the 32-bit fixed values before rounding.
int32_t FromTop(ASFixed boxTop, ASFixed value);

// Hands page `pageIndex` of `doc` to the engine. Host exceptions pass
// through, after the page and its content are released and the page is
// announced to the engine (with an empty box if its box was never read), so
// the engine's page positions stay in step with the page indices.
void ExtractPage(PDDoc doc, int32_t pageIndex, const EngineEntries& engine);

}  // namespace gridwise::plugin
