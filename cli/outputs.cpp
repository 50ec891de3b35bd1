/*
 * Tells which output files the engine wrote by stat stamps taken before the hosts run
 * (stampOutputs) and compared after (outputWritten). chooseOutputPlace sets the output extension
 * and checks -O, then makes the folder absolute in both place and options.
 */
#include "outputs.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gridwise::cli {
namespace {

namespace fs = std::filesystem;

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool written(const FileStamp& before, const FileStamp& after) {
    // A missing output is never written. A new file, a replaced inode or a changed modification or
    // change time counts as written.
    if (!after.exists) return false;
    return !before.exists || before.inode != after.inode || !sameTime(before.modified, after.modified) ||
           !sameTime(before.changed, after.changed);
}

}  // namespace

FileStamp stampOf(const std::string& path) {
    struct stat status {};
    // A failed stat gives a default stamp with exists false.
    if (stat(path.c_str(), &status) != 0) return {};
    return {true, status.st_ino, status.st_mtim, status.st_ctim, status.st_size};
}

std::vector<FileStamp> stampOutputs(const std::vector<std::string>& pdfFiles, const OutputPlace& place) {
    std::vector<FileStamp> stamps;
    for (const std::string& file : pdfFiles) stamps.push_back(stampOf(textOutputPath(file, place)));
    return stamps;
}

bool outputWritten(const std::string& pdfFile, const OutputPlace& place, const FileStamp& before) {
    return written(before, stampOf(textOutputPath(pdfFile, place)));
}

bool outputEmpty(const std::string& pdfFile, const OutputPlace& place) {
    const FileStamp stamp = stampOf(textOutputPath(pdfFile, place));
    // A missing output is not empty.
    return stamp.exists && stamp.size == 0;
}

std::string chooseOutputPlace(Options& options, OutputPlace& place) {
    if (const FormatSwitch* format = formatSwitch(options.format)) place.extension = format->extension;
    const std::string& given = options.outputFolder;
    if (given.empty()) return {};
    if (given.find_first_of("\r\n") != std::string::npos)
        return "cannot use output folder " + given + ": its name contains a line break";
    std::error_code error;
    const fs::file_status status = fs::status(given, error);
    // Not-found is tested before the error code, so a missing folder gets its own message.
    if (status.type() == fs::file_type::not_found) return "no such output folder: " + given;
    if (error) return "cannot read output folder " + given + ": " + error.message();
    if (!fs::is_directory(status)) return "not a folder: " + given;
    if (access(given.c_str(), W_OK | X_OK) != 0)
        return "cannot write into output folder " + given + ": " + std::strerror(errno);
    // Made absolute and lexically normal, and written back so later code sees the same folder.
    place.folder = fs::absolute(given).lexically_normal().string();
    options.outputFolder = place.folder;
    return {};
}

}  // namespace gridwise::cli
