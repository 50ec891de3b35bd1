#pragma once

#include "ASTypes.h"

// The host's function tables: plain C functions that act on Host::current().
namespace pdfhost::tables {

HFT core();
// One of the eleven tables by its name, or nullptr.
HFT byName(const char* name);

}  // namespace pdfhost::tables
