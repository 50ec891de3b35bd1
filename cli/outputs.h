#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

// Which text files a run wrote. The plug-in writes no text file for a PDF it
// cannot open, and the engine none where it cannot write, so a text file that
// is the same after the run as before it marks a file that was not converted.
namespace gridwise::cli {

struct FileStamp {
    bool exists = false;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
};

FileStamp stampOf(const std::string& path);

// Stamps of the text outputs of `pdfFiles`, in the same order.
std::vector<FileStamp> stampOutputs(const std::vector<std::string>& pdfFiles);

// Whether the text output of `pdfFile` was written since `before` was taken.
bool outputWritten(const std::string& pdfFile, const FileStamp& before);

// The PDF files whose text output was not written since `before` was taken.
std::vector<std::string> filesNotWritten(const std::vector<std::string>& pdfFiles,
                                         const std::vector<FileStamp>& before);

}  // namespace gridwise::cli
