#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "inputs.h"
#include "outputs.h"
#include "status_line.h"

// What a run with several hosts shows on standard error: the hosts' lines
// whole, and on a terminal a progress line below them with the files and
// pages done. The hosts' own progress lines need a terminal each, so with
// several hosts the launcher draws one for all of them.
namespace gridwise::cli {

class BatchProgress {
public:
    // `before`: the stamps of the files' text outputs before the run. Quiet:
    // no progress line is drawn.
    BatchProgress(bool quiet, const std::vector<std::string>& files, const OutputPlace& place,
                  const std::vector<FileStamp>& before);

    // Writes a host's line whole, below the progress line.
    void passOn(std::string_view line);
    // Counts the files whose text output has been written since as done.
    void refresh();
    // Counts the files of a batch whose host has ended as done.
    void batchEnded(const std::vector<std::string>& batch);
    // Ends the progress line, so that what follows starts on a line of its own.
    void end();

private:
    struct Tracked {
        std::string path;
        FileStamp before;
        int pages = 0;  // 0 for a file that cannot be read
        bool done = false;
    };

    void markDone(Tracked& file);
    void show();

    bool shown_;
    OutputPlace place_;
    pdfhost::StatusLine line_;
    std::vector<Tracked> files_;
    size_t filesDone_ = 0;
    long pagesDone_ = 0;
    long pageTotal_ = 0;
};

}  // namespace gridwise::cli
