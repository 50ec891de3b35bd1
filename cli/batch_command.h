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
// The note that ends every batch that ran; the launcher's own summary
// takes its place.
inline constexpr const char* kBatchDoneAlert = "OK!";

// pdfhost's arguments: check the delimiter's radio button (and type the
// "Other" text) and the boxes of the switches given, type the output folder
// when one is set, press "Batch Convert", answer the file dialog with
// `files` in order, count the page alert as a failure and answer the
// closing note without printing it. The page list is typed into its field;
// `passwordFile`, when set, is the file pdfhost reads the password from.
std::vector<std::string> batchConvertArguments(const Options& options, const std::vector<std::string>& files,
                                               const std::string& passwordFile = {});

}  // namespace gridwise::cli
