#pragma once

#include <string>
#include <vector>

#include "batch_options.h"

namespace gridwise {

// The document's text file: the same path with the extension ".txt", or
// ".csv" with options.csv; in options.outputFolder, when one is set, under
// the document's file name.
std::string OutputPath(const std::string& pdfPath, const BatchOptions& options = {});

// A text file written a few items at a time: each item followed by CR LF,
// nothing else. It is written beside the target under a temporary name and
// renamed over the target only by Commit, so a failure, or an output never
// committed, never leaves a truncated file in place of a good one.
class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the temporary file unless it was committed.
    ~OutputFile();

    // Creates the temporary file for `path`; false with the reason when it
    // cannot.
    bool Open(const std::string& path, std::string& reason);
    // Adds the items. After a failure the file takes nothing more and
    // Commit reports it.
    void Append(const std::vector<std::string>& lines);
    // Writes what is left and renames the file over its target; false with
    // the reason of the first failure.
    bool Commit(std::string& reason);

private:
    bool Flush();
    void Fail();
    void Abandon();

    std::string path_;
    std::string scratch_;
    int fd_ = -1;
    int error_ = 0;  // the first failure's errno
    std::string pending_;
};

// Writes every item followed by CR LF into the file at `path` as above.
// On failure returns false with the reason.
bool WriteOutputLines(const std::string& path, const std::vector<std::string>& lines,
                      std::string& reason);

}  // namespace gridwise
