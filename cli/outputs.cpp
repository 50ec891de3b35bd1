#include "outputs.h"

#include "inputs.h"

namespace gridwise::cli {
namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool written(const FileStamp& before, const FileStamp& after) {
    if (!after.exists) return false;
    return !before.exists || before.inode != after.inode || !sameTime(before.modified, after.modified) ||
           !sameTime(before.changed, after.changed);
}

}  // namespace

FileStamp stampOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return {};
    return {true, status.st_ino, status.st_mtim, status.st_ctim};
}

std::vector<FileStamp> stampOutputs(const std::vector<std::string>& pdfFiles) {
    std::vector<FileStamp> stamps;
    for (const std::string& file : pdfFiles) stamps.push_back(stampOf(textOutputPath(file)));
    return stamps;
}

bool outputWritten(const std::string& pdfFile, const FileStamp& before) {
    return written(before, stampOf(textOutputPath(pdfFile)));
}

std::vector<std::string> filesNotWritten(const std::vector<std::string>& pdfFiles,
                                         const std::vector<FileStamp>& before) {
    std::vector<std::string> missing;
    for (size_t i = 0; i < pdfFiles.size(); ++i)
        if (!outputWritten(pdfFiles[i], before[i])) missing.push_back(pdfFiles[i]);
    return missing;
}

}  // namespace gridwise::cli
