#pragma once

#include <vector>

#include "table_types.h"

namespace gridwise {

// A chart's grid has at least this many cells, at most this share of them
// (in tenths) holding text, and at least this many labels lined up along
// one of its outer edges.
inline constexpr std::size_t kChartMinCells = 4;
inline constexpr std::size_t kChartFilledTenths = 1;
inline constexpr std::size_t kChartMinLabels = 3;

// Whether the ruled table is a chart's frame and grid lines: (nearly) all
// its cells are empty while labels line up along an outer edge, right
// against its left side (right-aligned axis values) or on one line under
// its bottom (category names), each at most three of its own heights away.
bool IsChartGrid(const Table& table, const std::vector<TextRecord*>& texts);

// Takes the cells off every chart grid of the list, so that no table is
// written for it.
void DropChartGrids(const std::vector<Table*>& tables, const std::vector<TextRecord*>& texts);

}  // namespace gridwise
