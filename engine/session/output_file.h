#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch_options.h"

namespace gridwise {

// The document's output file: the same path with the extension of
// options.format (".txt", ".csv", ".json" or ".xlsx"); in
// options.outputFolder, when one is set, under the document's file name.
std::string OutputPath(const std::string& pdfPath, const BatchOptions& options = {});

// Writes the bytes as the whole file. The file is written beside the target
// under a temporary name and then renamed over it, so a failure never
// leaves a truncated file in place of a good one. On failure returns false
// with the reason.
bool WriteOutputFile(const std::string& path, std::string_view content, std::string& reason);

// Writes every item followed by CR LF, nothing else, as WriteOutputFile. The file is written
// beside the target under a temporary name and then renamed over it, so a
// failure never leaves a truncated file in place of a good one. On failure
// returns false with the reason.
bool WriteOutputLines(const std::string& path, const std::vector<std::string>& lines,
                      std::string& reason);

// An output file that a library writes by its name: an empty file made
// beside the target under a temporary name, with the mode a new file
// gets, renamed over the target by Commit and removed if never committed.
class PendingOutput {
public:
    explicit PendingOutput(const std::string& path);
    ~PendingOutput();
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    // The temporary file's name; empty when it could not be made.
    const std::string& ScratchPath() const { return scratch_; }
    // Renames the temporary file over the target; false with the reason
    // (why the temporary file could not be made, when it was not), the
    // temporary file then removed.
    bool Commit(std::string& reason);
    // Removes the temporary file, leaving the target as it was.
    void Discard();

private:
    std::string path_;
    std::string scratch_;
    std::string failure_;
};

}  // namespace gridwise
