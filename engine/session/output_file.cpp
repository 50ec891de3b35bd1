#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "path_names.h"

namespace gridwise {

namespace {

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// Mode of a newly created file: what the process's umask allows.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string OutputPath(const std::string& pdfPath, const BatchOptions& options)
{
    std::string path = pdfPath;
    if (!options.outputFolder.empty()) {
        path = options.outputFolder;
        if (path.back() != '/')
            path += '/';
        path += pdfPath.substr(FolderPart(pdfPath).size());
    }
    return ReplaceExtension(path, OutputExtension(options.format));
}

bool WriteOutputFile(const std::string& path, std::string_view content, std::string& reason)
{
    PendingOutput output(path);
    if (output.ScratchPath().empty())
        return output.Commit(reason);
    const int fd = ::open(output.ScratchPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = fd >= 0 && WriteAll(fd, content.data(), content.size());
    int error = ok ? 0 : errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        reason = std::strerror(error);
        return false;
    }
    return output.Commit(reason);
}

bool WriteOutputLines(const std::string& path, const std::vector<std::string>& lines,
                      std::string& reason)
{
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return WriteOutputFile(path, content, reason);
}

PendingOutput::PendingOutput(const std::string& path) : path_(path)
{
    // A short name in the target's folder: rename stays within one file
    // system, and a target name near the length limit still gets one.
    std::string scratch = FolderPart(path) + ".gridwise-XXXXXX";
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0) {
        failure_ = std::strerror(errno);
        return;
    }
    int error = ::fchmod(fd, NewFileMode()) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        failure_ = std::strerror(error);
        ::unlink(scratch.c_str());
        return;
    }
    scratch_ = std::move(scratch);
}

PendingOutput::~PendingOutput()
{
    Discard();
}

void PendingOutput::Discard()
{
    if (!scratch_.empty())
        ::unlink(scratch_.c_str());
    scratch_.clear();
}

bool PendingOutput::Commit(std::string& reason)
{
    if (scratch_.empty()) {
        reason = failure_;
        return false;
    }
    if (::rename(scratch_.c_str(), path_.c_str()) != 0) {
        reason = std::strerror(errno);
        Discard();
        return false;
    }
    scratch_.clear();
    return true;
}

}  // namespace gridwise
