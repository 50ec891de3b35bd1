#include "output_file.h"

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

bool WriteItems(int fd, const std::vector<std::string>& lines)
{
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return WriteAll(fd, content.data(), content.size());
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
    return ReplaceExtension(path, options.csv ? ".csv" : ".txt");
}

bool WriteOutputLines(const std::string& path, const std::vector<std::string>& lines,
                      std::string& reason)
{
    // A short name in the target's folder: rename stays within one file
    // system, and a target name near the length limit still gets one.
    std::string scratch = FolderPart(path) + ".gridwise-XXXXXX";
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, NewFileMode()) == 0 && WriteItems(fd, lines);
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(scratch.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(scratch.c_str());
        reason = std::strerror(error);
    }
    return ok;
}

}  // namespace gridwise
