#pragma once

#include <cstdio>
#include <string>

namespace pdfhost {

// One line on a terminal that is rewritten in place (the progress line).
// On anything but a terminal it shows nothing.
class StatusLine {
public:
    explicit StatusLine(std::FILE* stream);
    bool active() const { return active_; }
    // Rewrites the line when `text` differs from what it shows; cut to the
    // terminal's width.
    void show(const std::string& text);
    // Ends the line, so that other output starts on a fresh one.
    void end();

private:
    std::FILE* stream_;
    bool active_;
    std::string shown_;
    bool open_ = false;
};

}  // namespace pdfhost
