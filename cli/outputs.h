#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "inputs.h"
#include "options.h"

// Which text files a run wrote. The plug-in writes no text file for a PDF it
// cannot open, and the engine none where it cannot write, so a text file that
// is the same after the run as before it marks a file that was not converted.
namespace gridwise::cli {

struct FileStamp {
    bool exists = false;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    off_t size = 0;
};

FileStamp stampOf(const std::string& path);

// Stamps of the text outputs of `pdfFiles` at `place`, in the same order.
std::vector<FileStamp> stampOutputs(const std::vector<std::string>& pdfFiles, const OutputPlace& place);

// Whether the text output of `pdfFile` at `place` was written since `before`
// was taken.
bool outputWritten(const std::string& pdfFile, const OutputPlace& place, const FileStamp& before);


// Whether the text output of `pdfFile` at `place` is there and empty.
bool outputEmpty(const std::string& pdfFile, const OutputPlace& place);

// Where the outputs of `options` go: .csv, .json or .xlsx files with
// --csv, --json or --xlsx, into the folder
// of -O, which is checked before anything runs and made absolute (in
// `options` too, for the host). Answers why the folder cannot take the
// outputs: it does not exist, is no folder, cannot be written to, or its
// name holds a line break, which the dialog's line edit cannot take. A
// folder that does not exist is refused rather than made, so that a
// mistyped name converts nothing.
std::string chooseOutputPlace(Options& options, OutputPlace& place);

}  // namespace gridwise::cli
