/*
 * Reads the notes the hosts leave about each document's pages. Each record ends in a NUL byte and
 * reads "TEXT READ SCANNED PATH": two counts, a comma list of 1-based scanned pages or "-", then
 * the path. PageNotesFile makes an empty temporary file for the hosts to append to, reads it back
 * into tallies keyed by path, and removes it when destroyed. scanFindings looks up each given file
 * by its absolute, normalized path, then sums the counts and builds the scan notes.
 */
#include "page_notes.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gridwise::cli {
namespace {

namespace fs = std::filesystem;

// Only a whole-string, non-negative decimal passes, because from_chars must consume every byte:
// "12" passes, while "12x", "" and "-3" fail.
bool parseCount(std::string_view text, long& count) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    return error == std::errc() && end == text.data() + text.size() && count >= 0;
}

// "3,7" gives {3,7}. An empty item between commas, or a page below 1, refuses the list. A single
// trailing comma is accepted, because the loop ends once the text is empty.
bool parsePageList(std::string_view text, std::vector<int>& pages) {
    if (text == "-") return true;
    while (!text.empty()) {
        // min turns npos, meaning no comma, into the end, so the last item runs to the end of the
        // text.
        const size_t comma = std::min(text.find(','), text.size());
        long page = 0;
        if (!parseCount(text.substr(0, comma), page) || page < 1) return false;
        pages.push_back(static_cast<int>(page));
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return true;
}

// "TEXT READ SCANNED PATH"
bool parseRecord(std::string_view record, std::string& path, PageTally& tally) {
    // Only the first three blanks split fields. Whatever remains, blanks included, is the path, so
    // a path may hold spaces but must not be empty.
    std::string_view fields[3];
    for (std::string_view& field : fields) {
        const size_t blank = record.find(' ');
        if (blank == std::string_view::npos) return false;
        field = record.substr(0, blank);
        record.remove_prefix(blank + 1);
    }
    if (record.empty() || !parseCount(fields[0], tally.withText) || !parseCount(fields[1], tally.read) ||
        !parsePageList(fields[2], tally.scanned))
        return false;
    path = record;
    return true;
}

// Lookups use this absolute, lexically normalized form, so a relative name or one with ".."
// segments still matches a record written with an absolute path.
std::string absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

}  // namespace

std::map<std::string, PageTally> parsePageNotes(const std::string& notes) {
    std::map<std::string, PageTally> tallies;
    std::string_view rest = notes;
    while (!rest.empty()) {
        const size_t end = rest.find('\0');
        // A final record that lacks its NUL terminator is dropped rather than parsed.
        if (end == std::string_view::npos) break;  // a record cut short
        std::string path;
        PageTally tally;
        // A later record for the same path replaces an earlier one.
        if (parseRecord(rest.substr(0, end), path, tally)) tallies[path] = std::move(tally);
        rest.remove_prefix(end + 1);
    }
    return tallies;
}

PageNotesFile::PageNotesFile() {
    // mkstemp fills in the XXXXXX in place and creates the file. The descriptor is closed at once
    // because the notes are read back by path.
    std::string name = (fs::temp_directory_path() / "gridwise-notes-XXXXXX").string();
    const int fd = mkstemp(name.data());
    // On failure path_ stays empty, which path() reports and which readInto and the destructor
    // skip.
    if (fd < 0) return;
    close(fd);
    path_ = name;
}

PageNotesFile::~PageNotesFile() {
    if (!path_.empty()) unlink(path_.c_str());
}

void PageNotesFile::readInto(std::map<std::string, PageTally>& tallies) const {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Entries for paths absent from the file stay in `tallies`; a path found in the file
    // overwrites its entry.
    for (auto& [path, tally] : parsePageNotes(bytes.str())) tallies[path] = std::move(tally);
}

ScanFindings scanFindings(const std::vector<std::string>& files, const std::map<std::string, PageTally>& tallies) {
    ScanFindings findings;
    for (const std::string& file : files) {
        // A file without a record is skipped entirely and adds nothing to any count.
        const auto found = tallies.find(absolute(file));
        if (found == tallies.end()) continue;
        const PageTally& tally = found->second;
        for (const int page : tally.scanned)
            findings.notes.push_back("page " + std::to_string(page) + " of " + file +
                                     " has no text layer: a scanned image?");
        // A file counts as textless only when none of its pages had text and at least one was a
        // scan, so a file with neither kind of page is not listed.
        if (tally.withText == 0 && !tally.scanned.empty()) findings.textless.push_back(file);
        findings.readPages += tally.read;
        findings.scannedPages += static_cast<long>(tally.scanned.size());
    }
    return findings;
}

}  // namespace gridwise::cli
