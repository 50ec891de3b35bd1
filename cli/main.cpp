// gridwise: converts PDF files to text files from the command line, by
// running pdfhost's Batch Convert unattended with the options given.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "batch_command.h"
#include "batch_progress.h"
#include "host_pool.h"
#include "host_run.h"
#include "inputs.h"
#include "options.h"
#include "page_notes.h"
#include "outputs.h"
#include "summary.h"
#include "word_reading.h"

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
constexpr int kHostPageFailed = 5;
bool hostRanTheBatch(int hostStatus) { return hostStatus == 0 || hostStatus == kHostPageFailed; }

// Reports a host that did not run its batch.
void reportHost(int hostStatus, const std::string& failure) {
    if (!failure.empty()) printError(failure);
    else if (!hostRanTheBatch(hostStatus)) printError("pdfhost ended with status " + std::to_string(hostStatus));
}

// The host's arguments for a batch, with the notes file its pages are tallied in.
std::vector<std::string> hostArguments(const Options& options, const std::vector<std::string>& batch,
                                       const PageNotesFile& notes) {
    std::vector<std::string> arguments = batchConvertArguments(options, batch);
    if (!notes.path().empty()) arguments.insert(arguments.end(), {"--page-notes", notes.path()});
    return arguments;
}

// Names the scanned pages left without text and the files whose output was
// not written or that have no text at all, and closes the run with its
// summary; answers the exit status.
int finish(const Options& options, const OutputPlace& place, const std::vector<std::string>& files,
           const std::vector<FileStamp>& before, const PageNotesFile& notes, bool hostsConverted, bool pageFailed) {
    std::map<std::string, PageTally> tallies;
    notes.readInto(tallies);
    const ScanFindings scans = scanFindings(files, tallies);
    if (!options.quiet)
        for (const std::string& note : scans.notes) printError(note);
    std::vector<std::string> failed = filesNotWritten(files, before, place);
    for (const std::string& file : failed) printError("not converted: " + file);
    for (const std::string& file : scans.textless) {
        if (std::find(failed.begin(), failed.end(), file) != failed.end()) continue;
        printError(file + ": no page has a text layer: a scanned document?");
        failed.push_back(file);
    }
    RunOutcome outcome;
    outcome.pageFailed = pageFailed;
    outcome.readPages = scans.readPages;
    outcome.scannedPages = scans.scannedPages;
    if (!options.quiet) printRunReport(options, place, files, failed, outcome);
    return hostsConverted && failed.empty() ? kConverted : kSomeFailed;
}

int convertInOneHost(const std::string& host, const Options& options, const OutputPlace& place,
                     const std::vector<std::string>& files) {
    const std::vector<FileStamp> before = stampOutputs(files, place);
    const PageNotesFile notes;
    // Quiet: the host's messages pass through a pipe, where it draws no
    // progress line.
    const LineFilter keepEveryLine = [](std::string_view) { return true; };
    std::string failure;
    const int hostStatus = runProgram(host, hostArguments(options, files, notes),
                                      options.quiet ? keepEveryLine : LineFilter(), failure);
    reportHost(hostStatus, failure);
    return finish(options, place, files, before, notes, hostStatus == 0, hostStatus == kHostPageFailed);
}

// Several hosts, each converting a batch of the files; the run's summary
// closes them all, as with a single host.
int convertInHosts(const std::string& host, const Options& options, const OutputPlace& place,
                   const std::vector<std::string>& files) {
    const std::vector<FileStamp> before = stampOutputs(files, place);
    const std::vector<std::vector<std::string>> batches = hostBatches(sizedFiles(files), options.jobs);
    // The hosts share one notes file: each record is one appending write.
    const PageNotesFile notes;
    std::vector<std::vector<std::string>> argumentLists;
    for (const std::vector<std::string>& batch : batches) argumentLists.push_back(hostArguments(options, batch, notes));
    BatchProgress progress(options.quiet, files, place, before);
    const std::vector<HostOutcome> outcomes =
        runHosts(host, argumentLists, [&](std::string_view line) { progress.passOn(line); },
                 [&](size_t index) { progress.batchEnded(batches[index]); }, [&] { progress.refresh(); });
    progress.end();
    bool allConverted = true;
    bool pageFailed = false;
    for (const HostOutcome& outcome : outcomes) {
        reportHost(outcome.status, outcome.failure);
        allConverted = allConverted && outcome.status == 0;
        pageFailed = pageFailed || outcome.status == kHostPageFailed;
    }
    return finish(options, place, files, before, notes, allConverted, pageFailed);
}

int convert(Options options, const OutputPlace& place, const std::vector<std::string>& files) {
    const std::string host = findHost(programFolder(), {GRIDWISE_HOST_FROM_INSTALLED_BIN, GRIDWISE_HOST_FROM_BUILD_BIN});
    if (host.empty()) {
        printError("cannot find pdfhost beside " + programFolder());
        return kSomeFailed;
    }
    if (options.jobs == 0) options.jobs = usableProcessors();
    if (options.jobs == 1 || files.size() == 1) return convertInOneHost(host, options, place, files);
    return convertInHosts(host, options, place, files);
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
    Options options = parsed.options;
    if (options.ocr != "off")
        if (const std::vector<std::string> missing = pdfhost::ocr::missingLanguages(options.ocrLanguages); !missing.empty())
            return badUsage("no OCR data for the language " + missing.front());
    OutputPlace place;
    if (const std::string error = chooseOutputPlace(options, place); !error.empty()) return badUsage(error);
    const InputFiles inputs = collectInputFiles(options.inputs, place);
    if (!inputs.error.empty()) return badUsage(inputs.error);
    return convert(options, place, inputs.files);
}
