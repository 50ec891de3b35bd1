// The plug-in's menus: the maker's menu "Larkvale", shared by name with the
// maker's other plug-ins, holding the product menu with Batch Convert and
// the one About item.
#pragma once

#include <string>

#include "PIHeaders.h"

namespace gridwise::plugin {

inline constexpr const char* kMakerMenuName = "ADBE:ZORAVI";
inline constexpr const char* kMakerMenuTitle = "Larkvale";
inline constexpr const char* kProductMenuName = "ADBE:LV-Gridwise V1.0";
inline constexpr const char* kProductMenuTitle = "LV-Gridwise V1.0";
inline constexpr const char* kBatchItemName = "ADBE:LV-Gridwise V1.0:BATCH";
inline constexpr const char* kBatchItemTitle = "Batch Convert";
inline constexpr const char* kAboutItemName = "ADBE:LVABOUT";
inline constexpr const char* kAboutItemTitle = "About";

// Creates what is not there yet; remembers the items it creates.
void InstallMenus(AVExecuteProc batchConvert, AVExecuteProc showAbout);

// Removes and releases the items InstallMenus created.
void RemoveMenus();

// The About note of the maker.
std::string AboutText();
void ShowAbout();

}  // namespace gridwise::plugin
