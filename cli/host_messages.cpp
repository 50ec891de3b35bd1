/*
 * Rewrites each line a host writes on standard error before the launcher prints it. rewrite
 * matches the plug-in's alerts that name a host file or its output. fileFailure turns such an
 * alert into a gridwise message and records that the file has been named. Any other line gets each
 * host path replaced by the name the user gave. shownName keeps each of those names to one line.
 */
#include "host_messages.h"

namespace gridwise::cli {
namespace {

constexpr std::string_view kAlert = "pdfhost: alert: ";
constexpr std::string_view kCannotConvert = "Cannot convert ";
constexpr std::string_view kCannotWrite = "Cannot write ";

// `text` without `prefix`, or npos-like empty view with `found` false.
bool strip(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // The search resumes past the inserted text, so a `to` that contains `from` is never matched
    // again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string shownName(std::string_view name) {
    std::string shown(name);
    // The cast makes bytes of 0x80 and above, such as those of UTF-8 names, compare as large, so
    // they stay as they are.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

// The three lists are read at the same index, so they need the same length.
HostMessages::HostMessages(std::vector<std::string> hostFiles, std::vector<std::string> shown,
                           std::vector<std::string> hostOutputs)
    : hostFiles_(std::move(hostFiles)), shown_(std::move(shown)), hostOutputs_(std::move(hostOutputs)),
      named_(hostFiles_.size(), false) {
    for (std::string& name : shown_) name = shownName(name);
}

// The plug-in's "Cannot convert FILE: REASON", where the host's reason
// repeats the file ("Cannot open "FILE": not a PDF file"), comes out as
// the reason alone.
std::string HostMessages::fileFailure(size_t index, std::string_view reason) {
    named_[index] = true;
    // For example, "pdfhost: alert: Cannot convert /h/a.pdf: Cannot open "/h/a.pdf": not a PDF
    // file" for a file shown as a.pdf becomes "gridwise: a.pdf: not a PDF file".
    const std::string repeated = "Cannot open \"" + hostFiles_[index] + "\": ";
    strip(reason, repeated);
    return "gridwise: " + shown_[index] + ": " + std::string(reason);
}

std::string HostMessages::rewrite(std::string_view line) {
    std::string_view message = line;
    if (strip(message, kAlert)) {
        for (size_t i = 0; i < hostFiles_.size(); ++i) {
            std::string_view rest = message;
            // Requiring ": " after the path keeps a host path that only begins with another file's
            // path from matching that file.
            if (strip(rest, kCannotConvert) && strip(rest, hostFiles_[i]) && strip(rest, ": "))
                return fileFailure(i, rest);
            rest = message;
            if (strip(rest, kCannotWrite) && strip(rest, hostOutputs_[i]) && strip(rest, ": "))
                return fileFailure(i, "cannot write its output: " + std::string(rest));
        }
    }
    std::string rewritten(line);
    for (size_t i = 0; i < hostFiles_.size(); ++i) replaceAll(rewritten, hostFiles_[i], shown_[i]);
    return rewritten;
}

}  // namespace gridwise::cli
