#pragma once

#include <map>
#include <string>
#include <vector>

// What the hosts noted about the pages of each document they closed: how
// many had text, how many were read from their pixels, which were scans
// left unread. The hosts append their notes to a file the launcher names.
namespace gridwise::cli {

struct PageTally {
    long withText = 0;
    long read = 0;
    std::vector<int> scanned;  // 1-based
};

// The tallies of a notes file by the absolute path of each document; a
// record that does not parse is left out.
std::map<std::string, PageTally> parsePageNotes(const std::string& notes);

// A notes file made empty in the temporary folder, removed with the object.
class PageNotesFile {
public:
    PageNotesFile();
    ~PageNotesFile();
    PageNotesFile(const PageNotesFile&) = delete;
    PageNotesFile& operator=(const PageNotesFile&) = delete;

    // Empty when no file could be made: the run goes on without notes.
    const std::string& path() const { return path_; }
    // Adds the tallies noted so far to `tallies`.
    void readInto(std::map<std::string, PageTally>& tallies) const;

private:
    std::string path_;
};

// What the launcher does with the tallies of a run's `files` (as given).
struct ScanFindings {
    std::vector<std::string> notes;      // "page 3 of FILE has no text layer: a scanned image?"
    std::vector<std::string> textless;   // files none of whose pages has text, some a scan
    long readPages = 0;                  // pages read from pixels
    long scannedPages = 0;               // scans left unread
};

ScanFindings scanFindings(const std::vector<std::string>& files, const std::map<std::string, PageTally>& tallies);

}  // namespace gridwise::cli
