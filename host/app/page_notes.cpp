/*
 * Formats and appends the NUL-ended page tally records described in page_notes.h.
 */
#include "page_notes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace pdfhost {

std::string pageNoteRecord(const std::string& path, const PageTextTally& tally) {
    std::string scanned;
    // Pages are held 0-based and written 1-based: scanned pages {0, 4} give "1,5", and a record
    // might read "3 1 1,5 /a.pdf" plus the NUL.
    for (const int page : tally.scanned) scanned += (scanned.empty() ? "" : ",") + std::to_string(page + 1);
    std::string record = std::to_string(tally.withText.size()) + ' ' + std::to_string(tally.read.size()) + ' ' +
                         (scanned.empty() ? "-" : scanned) + ' ' + path;
    record += '\0';
    return record;
}

void appendPageNote(const std::string& file, const std::string& record) {
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    const bool written = fd >= 0 && write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    // errno is saved before close, which may change it.
    const int error = errno;
    if (fd >= 0) close(fd);
    // Static, so only the first failed write in the process is reported.
    static bool reported = false;
    if (!written && !reported) {
        reported = true;
        std::cerr << "pdfhost: cannot write the page notes to " << file << ": " << std::strerror(error) << std::endl;
    }
}

}  // namespace pdfhost
