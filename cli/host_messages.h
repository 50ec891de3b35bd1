#pragma once

#include <string>
#include <string_view>
#include <vector>

// The hosts' lines on standard error as the launcher passes them on: a file
// that cannot be converted is named once, in the command's own voice, by
// the name the user gave it.
namespace gridwise::cli {

class HostMessages {
public:
    // `hostFiles[i]` is what the host converts for the file shown as
    // `shown[i]`; `hostOutputs[i]` is where the engine writes its output.
    HostMessages(std::vector<std::string> hostFiles, std::vector<std::string> shown,
                 std::vector<std::string> hostOutputs);

    // The line to print for a line of a host. The alert that a file cannot
    // be converted or its output cannot be written becomes
    // "gridwise: NAME: REASON" and marks the file as named; in any other
    // line a host's path of a file is replaced by its name.
    std::string rewrite(std::string_view line);

    // Whether a line has named file `index` already.
    bool named(size_t index) const { return named_[index]; }

private:
    std::string fileFailure(size_t index, std::string_view reason);

    std::vector<std::string> hostFiles_;
    std::vector<std::string> shown_;
    std::vector<std::string> hostOutputs_;
    std::vector<bool> named_;
};

// A name as messages show it: control characters (a line break, say) as
// '?', so that each message stays one line.
std::string shownName(std::string_view name);

}  // namespace gridwise::cli
