/*
 * Writes a text output file safely: the lines go to a temporary file made beside the target, which
 * only Commit renames over it, so a failed or unfinished write leaves the old file alone. Open
 * creates the temporary file, Append adds lines and writes them out in chunks of about 64 KiB, and
 * Commit writes the rest, closes the file and renames it. The first failure's errno is kept and
 * stops all later work. Abandon closes and deletes the temporary file, and the destructor always
 * calls it. WriteOutputLines runs Open, Append and Commit in one call.
 */
#include "output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "path_names.h"

namespace gridwise {

namespace {

// Loops because write may take fewer bytes than asked. It retries on EINTR; any other error
// returns false and leaves errno for Fail.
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

// Output is handed to the system in pieces of about this size.
constexpr std::size_t kWriteChunk = 64 * 1024;

// Mode of a newly created file: what the process's umask allows.
mode_t NewFileMode()
{
    // The umask can only be read by setting it, so it is set to 0 and restored at once. With a
    // mask of 022 the mode is 0644.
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
        // Puts the rest of pdfPath after its folder part under outputFolder, with a slash added
        // when the folder lacks one.
        path += pdfPath.substr(FolderPart(pdfPath).size());
    }
    return ReplaceExtension(path, options.csv ? ".csv" : ".txt");
}

OutputFile::~OutputFile()
{
    Abandon();
}

bool OutputFile::Open(const std::string& path, std::string& reason)
{
    Abandon();
    // A short name in the target's folder: rename stays within one file
    // system, and a target name near the length limit still gets one.
    path_ = path;
    scratch_ = FolderPart(path) + ".gridwise-XXXXXX";
    error_ = 0;
    // mkstemp replaces the XXXXXX in place, so scratch_ then holds the real name that rename and
    // Abandon use.
    fd_ = ::mkstemp(scratch_.data());
    if (fd_ < 0)
        scratch_.clear();  // nothing was made under that name
    // errno is read before Abandon, whose close and unlink could change it.
    if (fd_ < 0 || ::fchmod(fd_, NewFileMode()) != 0) {
        reason = std::strerror(errno);
        Abandon();
        return false;
    }
    return true;
}

void OutputFile::Append(const std::vector<std::string>& lines)
{
    // Once a write has failed, new lines are dropped so error_ keeps the first failure.
    if (fd_ < 0 || error_ != 0)
        return;
    for (const std::string& line : lines) {
        pending_ += line;
        pending_ += "\r\n";
    }
    if (pending_.size() >= kWriteChunk && !Flush())
        Fail();
}

bool OutputFile::Commit(std::string& reason)
{
    // Also true after a successful Commit, so a second Commit reports this.
    if (fd_ < 0 && error_ == 0) {
        reason = "the file was not opened";
        return false;
    }
    if (error_ == 0 && !Flush())
        Fail();
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0)
        error_ = errno;
    fd_ = -1;
    if (error_ == 0 && ::rename(scratch_.c_str(), path_.c_str()) != 0)
        error_ = errno;
    if (error_ != 0) {
        reason = std::strerror(error_);
        Abandon();
        return false;
    }
    // The name now belongs to the target, so clearing it stops the destructor's Abandon from
    // deleting it.
    scratch_.clear();
    return true;
}

bool OutputFile::Flush()
{
    const bool written = WriteAll(fd_, pending_.data(), pending_.size());
    // Cleared even when the write fails: nothing is tried again.
    pending_.clear();
    return written;
}

void OutputFile::Fail()
{
    error_ = errno;
}

void OutputFile::Abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!scratch_.empty())
        ::unlink(scratch_.c_str());
    scratch_.clear();
    pending_.clear();
}

bool WriteOutputLines(const std::string& path, const std::vector<std::string>& lines,
                      std::string& reason)
{
    OutputFile file;
    if (!file.Open(path, reason))
        return false;
    file.Append(lines);
    return file.Commit(reason);
}

}  // namespace gridwise
