#pragma once

#include "table_types.h"

namespace gridwise {

struct WhitespaceFindings;

// Finds the tables a page lays out by white space, among the runs that no
// ruled table holds, once the ruled tables have their cells and texts:
// candidates and hints, lines, blocks by corridors, the tests that reject
// a block, columns, rows. Each table found joins the page's table list
// before the first ruled table below it, so the page walk meets the tables
// in reading order, and gets its texts. When given findings, replaces
// them with the hints and every block weighed, for a picture of the page.
void FindWhitespaceTables(PageRecord& page, WhitespaceFindings* findings = nullptr);

}  // namespace gridwise
