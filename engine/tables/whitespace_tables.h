#pragma once

#include "table_types.h"

namespace gridwise {

// Finds the tables a page lays out by white space, among the runs that no
// ruled table holds, once the ruled tables have their cells and texts:
// candidates and hints, lines, blocks by corridors, the tests that reject
// a block, columns, rows. Each table found joins the page's table list
// before the first ruled table below it, so the page walk meets the tables
// in reading order, and gets its texts. Returns 0.
int FindWhitespaceTables(PageRecord& page);

}  // namespace gridwise
