// gridwise: converts PDF files to text files from the command line, by
// running pdfhost's Batch Convert unattended with the options given.
#include <cstdio>
#include <string>
#include <vector>

#include "batch_command.h"
#include "batch_progress.h"
#include "host_pool.h"
#include "host_run.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"

namespace {

using namespace gridwise::cli;

enum ExitStatus { kConverted = 0, kSomeFailed = 1, kBadUsage = 2 };

void printError(const std::string& message) { std::fprintf(stderr, "gridwise: %s\n", message.c_str()); }

int badUsage(const std::string& message) {
    printError(message);
    std::fputs("Try 'gridwise --help' for more information.\n", stderr);
    return kBadUsage;
}

// The host's exit statuses: 0 converted, 5 a page failed; any other means
// the batch did not run as asked.
bool hostRanTheBatch(int hostStatus) { return hostStatus == 0 || hostStatus == 5; }

// Quiet: only failures reach the terminal, so the closing note is dropped.
bool notTheClosingNote(std::string_view line) { return line != kBatchDoneLine; }

// Reports a host that did not run its batch; answers whether it ran it.
bool reportHost(int hostStatus, const std::string& failure) {
    if (!failure.empty()) printError(failure);
    else if (!hostRanTheBatch(hostStatus)) printError("pdfhost ended with status " + std::to_string(hostStatus));
    return hostRanTheBatch(hostStatus);
}

// Names the files whose text was not written; answers the exit status.
int finish(bool hostsConverted, const std::vector<std::string>& files, const std::vector<FileStamp>& before) {
    const std::vector<std::string> notWritten = filesNotWritten(files, before);
    for (const std::string& file : notWritten) printError("not converted: " + file);
    return hostsConverted && notWritten.empty() ? kConverted : kSomeFailed;
}

int convertInOneHost(const std::string& host, const Options& options, const std::vector<std::string>& files) {
    const std::vector<FileStamp> before = stampOutputs(files);
    std::string failure;
    const int hostStatus = runProgram(host, batchConvertArguments(options.delimiter, files),
                                      options.quiet ? LineFilter(notTheClosingNote) : LineFilter(), failure);
    reportHost(hostStatus, failure);
    return finish(hostStatus == 0, files, before);
}

// Several hosts, each converting a batch of the files. Their closing notes
// are dropped and one closes the whole run, as with a single host.
int convertInHosts(const std::string& host, const Options& options, const std::vector<std::string>& files) {
    const std::vector<FileStamp> before = stampOutputs(files);
    const std::vector<std::vector<std::string>> batches = hostBatches(sizedFiles(files), options.jobs);
    std::vector<std::vector<std::string>> argumentLists;
    for (const std::vector<std::string>& batch : batches)
        argumentLists.push_back(batchConvertArguments(options.delimiter, batch));
    BatchProgress progress(options.quiet, files, before);
    const std::vector<HostOutcome> outcomes =
        runHosts(host, argumentLists, [&](std::string_view line) { progress.passOn(line); },
                 [&](size_t index) { progress.batchEnded(batches[index]); }, [&] { progress.refresh(); });
    progress.end();
    bool allConverted = true;
    bool anyRan = false;
    for (const HostOutcome& outcome : outcomes) {
        anyRan = reportHost(outcome.status, outcome.failure) || anyRan;
        allConverted = allConverted && outcome.status == 0;
    }
    if (anyRan && !options.quiet) writeErrorLine(kBatchDoneLine);
    return finish(allConverted, files, before);
}

int convert(Options options, const std::vector<std::string>& files) {
    const std::string host = findHost(programFolder(), {GRIDWISE_HOST_FROM_INSTALLED_BIN, GRIDWISE_HOST_FROM_BUILD_BIN});
    if (host.empty()) {
        printError("cannot find pdfhost beside " + programFolder());
        return kSomeFailed;
    }
    if (options.jobs == 0) options.jobs = usableProcessors();
    if (options.jobs == 1 || files.size() == 1) return convertInOneHost(host, options, files);
    return convertInHosts(host, options, files);
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedCommandLine parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (parsed.action) {
    case ParsedCommandLine::Action::kHelp: std::fputs(usageText().c_str(), stdout); return kConverted;
    case ParsedCommandLine::Action::kVersion: std::puts("gridwise " GRIDWISE_VERSION); return kConverted;
    case ParsedCommandLine::Action::kUsageError: return badUsage(parsed.error);
    case ParsedCommandLine::Action::kConvert: break;
    }
    const InputFiles inputs = collectInputFiles(parsed.options.inputs);
    if (!inputs.error.empty()) return badUsage(inputs.error);
    return convert(parsed.options, inputs.files);
}
