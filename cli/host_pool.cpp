/*
 * Runs several pdfhost processes side by side. sizedFiles and hostBatches deal the files into one
 * batch per host, and runHosts starts every host at once. runHosts then polls their standard-error
 * streams, at most 200 ms at a time, passing whole lines on as they come. When a stream closes,
 * runHosts reaps that host, records its outcome and reports it through hostEnded.
 */
#include "host_pool.h"

#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace gridwise::cli {
namespace {

// A host that runs, and its standard error not yet read.
struct RunningHost {
    size_t index = 0;
    pid_t pid = -1;
    int errorStream = -1;
    LineSplitter lines;
};

// Reads what a host wrote; answers false when its stream has closed.
bool passOnOutput(RunningHost& running, const std::function<void(std::string_view)>& errorLine) {
    char buffer[4096];
    ssize_t count;
    // A read interrupted by a signal is retried rather than taken as the end of the stream.
    do count = read(running.errorStream, buffer, sizeof buffer);
    while (count < 0 && errno == EINTR);
    if (count > 0) {
        running.lines.append(buffer, static_cast<size_t>(count), errorLine);
        return true;
    }
    // A count of 0 (end of stream) or a read error both end the host; any last line without a line
    // break is handed on first.
    running.lines.finish(errorLine);
    return false;
}

// Waits until a host writes or ends, or for a while.
void waitForOutput(std::vector<RunningHost>& running, int milliseconds) {
    std::vector<pollfd> streams;
    for (const RunningHost& host : running) streams.push_back({host.errorStream, POLLIN, 0});
    // The poll result is not used; it only sleeps until some stream is ready, and hasOutput then
    // checks each stream in turn.
    while (poll(streams.data(), streams.size(), milliseconds) < 0 && errno == EINTR) {
    }
}

constexpr int kTickMilliseconds = 200;

bool hasOutput(int stream) {
    pollfd poller{stream, POLLIN, 0};
    // poll also reports a closed stream (hang-up) even though only POLLIN is asked for, so the
    // loop in runHosts sees a host's end as output, and the read then returns 0.
    return poll(&poller, 1, 0) > 0;
}

}  // namespace

int usableProcessors() {
    cpu_set_t set;
    // The affinity mask of the calling thread counts only the processors it may use; when it
    // cannot be read, one host is assumed.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

std::vector<SizedFile> sizedFiles(const std::vector<std::string>& paths) {
    std::vector<SizedFile> files;
    for (const std::string& path : paths) {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(path, error);
        files.push_back({path, error ? 0 : bytes});
    }
    return files;
}

std::vector<std::vector<std::string>> hostBatches(std::vector<SizedFile> files, int jobs) {
    // stable_sort keeps files of equal size in the order given.
    std::stable_sort(files.begin(), files.end(),
                     [](const SizedFile& a, const SizedFile& b) { return a.bytes > b.bytes; });
    // With no files there are no batches; with fewer files than jobs, each host gets one file.
    const size_t hosts = std::min(files.size(), static_cast<size_t>(std::max(1, jobs)));
    std::vector<std::vector<std::string>> batches(hosts);
    std::vector<std::uintmax_t> batchBytes(hosts, 0);
    for (const SizedFile& file : files) {
        // Ties go to the first batch. For sizes 50, 30, 20 and 10 with two jobs, the batches
        // become A = 50 and 10, and B = 30 and 20.
        const size_t lightest = static_cast<size_t>(
            std::min_element(batchBytes.begin(), batchBytes.end()) - batchBytes.begin());
        batches[lightest].push_back(file.path);
        // An empty file still costs a little.
        batchBytes[lightest] += std::max<std::uintmax_t>(file.bytes, 1);
    }
    return batches;
}

std::vector<HostOutcome> runHosts(const std::string& host, const std::vector<std::vector<std::string>>& argumentLists,
                                  const std::function<void(std::string_view line)>& errorLine,
                                  const std::function<void(size_t index)>& hostEnded,
                                  const std::function<void()>& tick) {
    // The launcher ignores interrupts until every host has been reaped, so it stays to report how
    // they ended.
    const IgnoredInterrupts ignored;
    std::vector<HostOutcome> outcomes(argumentLists.size());
    std::vector<RunningHost> running;
    for (size_t index = 0; index < argumentLists.size(); ++index) {
        RunningHost started{index, -1, -1, {}};
        started.pid = startProgram(host, argumentLists[index], &started.errorStream, outcomes[index].failure);
        // A host that could not start is reported as ended at once, with status -1 and its failure
        // set by startProgram.
        if (started.pid < 0) hostEnded(index);
        else running.push_back(std::move(started));
    }
    while (!running.empty()) {
        waitForOutput(running, kTickMilliseconds);
        tick();
        for (auto it = running.begin(); it != running.end();) {
            // A stream with nothing to read is skipped. A read that hands on bytes keeps the host
            // running. Only a closed stream falls through to be reaped.
            if (!hasOutput(it->errorStream) || passOnOutput(*it, errorLine)) {
                ++it;
                continue;
            }
            close(it->errorStream);
            HostOutcome& outcome = outcomes[it->index];
            // Waiting only after the stream has closed means that every line the host wrote has
            // already been passed on.
            outcome.status = waitForProgram(it->pid, host, outcome.failure);
            hostEnded(it->index);
            it = running.erase(it);
        }
    }
    return outcomes;
}

}  // namespace gridwise::cli
