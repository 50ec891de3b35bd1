/*
 * Keeps one progress line on a terminal, rewritten in place and cut to the terminal's width.
 */
#include "status_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace pdfhost {
namespace {

size_t terminalWidth(std::FILE* stream) {
    winsize size{};
    // Falls back to 80 columns when the stream is not a terminal or reports a width of 0 or 1.
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 1) return size.ws_col;
    return 80;
}

// Cuts at a character boundary of UTF-8 text, counting characters as columns.
std::string fitted(const std::string& text, size_t columns) {
    size_t used = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and do not start a character.
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // With 3 columns, "héllo" is cut before its second "l", giving "hél".
        if (startsCharacter && ++used > columns) return text.substr(0, i);
    }
    return text;
}

}  // namespace

StatusLine::StatusLine(std::FILE* stream) : stream_(stream), active_(isatty(fileno(stream)) == 1) {}

void StatusLine::show(const std::string& text) {
    // The same text is not redrawn while the line is open; after end() it is shown again.
    if (!active_ || (open_ && text == shown_)) return;
    shown_ = text;
    open_ = true;
    // Carriage return goes back to the line's start and ESC [K clears what remains; one column is
    // kept free.
    std::fprintf(stream_, "\r%s\x1b[K", fitted(text, terminalWidth(stream_) - 1).c_str());
    std::fflush(stream_);
}

void StatusLine::end() {
    if (!open_) return;
    std::fputc('\n', stream_);
    std::fflush(stream_);
    open_ = false;
}

}  // namespace pdfhost
