#pragma once

#include <string>
#include <vector>

#include "options.h"

// What pdfhost is told to do: run the Batch Convert menu item unattended and
// answer its windows as a person would.
namespace gridwise::cli {

// The menu item's name, and the alert that reports a page that failed.
inline constexpr const char* kBatchConvertItem = "ADBE:LV-Gridwise V1.0:BATCH";
inline constexpr const char* kPageFailedAlert = "Convert failed.";
// The note that ends every batch that ran.
inline constexpr const char* kBatchDoneLine = "pdfhost: alert: OK!";

// pdfhost's arguments: check the delimiter's radio button (and type the
// "Other" text) and the boxes of the switches given, press "Batch Convert",
// answer the file dialog with `files` in order, and count the page alert as
// a failure.
std::vector<std::string> batchConvertArguments(const Options& options, const std::vector<std::string>& files);

}  // namespace gridwise::cli
