#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host_run.h"

// Converting with several host processes at once.
namespace gridwise::cli {

// How many processors this process may run on (at least 1): the default
// number of hosts.
int usableProcessors();

struct SizedFile {
    std::string path;
    std::uintmax_t bytes = 0;
};

// The files with their sizes (0 for one that cannot be read).
std::vector<SizedFile> sizedFiles(const std::vector<std::string>& paths);

// The files dealt to `jobs` hosts (fewer when there are fewer files), one
// batch each: biggest file first, each to the host with the fewest bytes so
// far, so that a long file starts first and the hosts end at about the same
// time. A host takes its batch at start-up, as one file dialog's answer:
// starting a host costs about as much as converting several one-page
// files, so one host per file would lose what the second processor gains.
std::vector<std::vector<std::string>> hostBatches(std::vector<SizedFile> files, int jobs);

struct HostOutcome {
    int status = -1;      // the host's exit status, -1 when it did not run or was killed
    std::string failure;  // why, when it did not run or was killed
};

// Runs `host` once per argument list, all at once. Each line a host writes on its standard
// error goes whole to `errorLine`, as soon as it is complete. `hostEnded` is told the
// index of each list whose host has ended; `tick` is called at least every
// 200 ms while hosts run. Answers the outcomes in the order of the lists.
std::vector<HostOutcome> runHosts(const std::string& host, const std::vector<std::vector<std::string>>& argumentLists,
                                  const std::function<void(std::string_view line)>& errorLine,
                                  const std::function<void(size_t index)>& hostEnded,
                                  const std::function<void()>& tick);

}  // namespace gridwise::cli
