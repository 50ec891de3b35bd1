#pragma once

#include <string>
#include <vector>

#include "batch_options.h"

namespace gridwise {

// The document's text file: the same path with the extension ".txt", or
// ".csv" with options.csv; in options.outputFolder, when one is set, under
// the document's file name.
std::string OutputPath(const std::string& pdfPath, const BatchOptions& options = {});

// Writes every item followed by CR LF, nothing else. The file is written
// beside the target under a temporary name and then renamed over it, so a
// failure never leaves a truncated file in place of a good one. On failure
// returns false with the reason.
bool WriteOutputLines(const std::string& path, const std::vector<std::string>& lines,
                      std::string& reason);

}  // namespace gridwise
