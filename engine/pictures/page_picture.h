#pragma once

#include <QColor>
#include <QImage>

#include <vector>

#include "table_types.h"

namespace gridwise {

struct WhitespaceFindings;

// Pixels on the longer side of a page picture: a page fits a screen whole,
// and a 9-point text line is still some 11 pixels high.
inline constexpr int kPictureLongSide = 1000;

// The colour of table `number` (1, 2, ... in the order the page walk meets
// the tables that have cells); the colours repeat after a few tables.
QColor TableColour(int number);

// The picture of one analysed page: its box, white, with every path record,
// the ruling lines of its tables, each table that has cells in its own
// colour (cells, grid nodes, number; cells dashed when the walk did not
// write the table's rows) and every text run, tinted like the table whose
// rows hold it or grey as free text; below the page a band with the
// legend. writtenTables are the tables the page walk wrote as rows. With
// whitespace, also what the white-space search weighed: its hints, the
// area and corridors of each block, and why each block that is not a
// table is not one; the legend names only the marks the picture has.
// Reads the page's records and tables and changes nothing. Words, and so
// the legend, are drawn only when the process has a QGuiApplication (fonts
// need one).
QImage DrawPagePicture(const PageRecord& page, const std::vector<const Table*>& writtenTables,
                       const WhitespaceFindings* whitespace = nullptr);

}  // namespace gridwise
