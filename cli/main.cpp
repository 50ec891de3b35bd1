// gridwise: converts PDF files to text files from the command line, by
// running pdfhost's Batch Convert unattended with the options given.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include <fstream>

#include "batch_command.h"
#include "batch_progress.h"
#include "host_pool.h"
#include "host_messages.h"
#include "host_run.h"
#include "inputs.h"
#include "options.h"
#include "page_notes.h"
#include "outputs.h"
#include "staging.h"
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

// A run as the hosts see it, and what the user named.
struct Run {
    Options options;
    std::vector<std::string> shown;  // the files as the user named them
    StagedFiles staged;
    std::string password;
};

// The text files the engine writes for the hosts' files.
std::vector<std::string> hostOutputs(const StagedFiles& staged) {
    std::vector<std::string> outputs;
    for (const std::string& file : staged.hostFiles) outputs.push_back(textOutputPath(file, staged.hostPlace));
    return outputs;
}

// The host's arguments for a batch, with the notes file its pages are tallied in.
std::vector<std::string> hostArguments(const Run& run, const std::vector<std::string>& batch,
                                       const PageNotesFile& notes) {
    std::vector<std::string> arguments = batchConvertArguments(run.options, batch, run.staged.passwordFile);
    if (!notes.path().empty()) arguments.insert(arguments.end(), {"--page-notes", notes.path()});
    return arguments;
}

// The scanned pages the hosts tallied, with the files as the user named them.
ScanFindings scansOf(const Run& run, const PageNotesFile& notes) {
    std::map<std::string, PageTally> hostTallies;
    notes.readInto(hostTallies);
    std::map<std::string, PageTally> tallies;
    std::vector<std::string> shown;
    for (size_t i = 0; i < run.staged.hostFiles.size(); ++i) {
        shown.push_back(shownName(run.shown[i]));
        if (const auto tally = hostTallies.find(run.staged.hostFiles[i]); tally != hostTallies.end())
            tallies[shown.back()] = tally->second;
    }
    return scanFindings(shown, tallies);
}

// Puts the outputs where they belong, names the scanned pages left without
// text and each file that was not converted once (unless a host's line has
// named it) or has no text at all, and closes the run with its summary;
// answers the exit status.
int finish(const Run& run, Staging& staging, const HostMessages& messages, const std::vector<FileStamp>& before,
           const PageNotesFile& notes, bool hostsConverted, bool pageFailed) {
    const ScanFindings scans = scansOf(run, notes);
    if (!run.options.quiet)
        for (const std::string& note : scans.notes) printError(note);
    const std::vector<std::string>& files = run.staged.hostFiles;
    std::vector<bool> written(files.size());
    std::vector<bool> empty(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        written[i] = outputWritten(files[i], run.staged.hostPlace, before[i]);
        empty[i] = outputEmpty(files[i], run.staged.hostPlace);
    }
    const std::vector<std::string> undelivered = staging.deliver(written);
    std::vector<FileResult> results;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string shown = shownName(run.shown[i]);
        if (!undelivered[i].empty()) printError(shown + ": " + undelivered[i]);
        else if (!written[i] && !messages.named(i)) printError(shown + ": not converted");
        bool converted = written[i] && undelivered[i].empty();
        if (converted && std::find(scans.textless.begin(), scans.textless.end(), shown) != scans.textless.end()) {
            printError(shown + ": no page has a text layer: a scanned document?");
            converted = false;
        }
        results.push_back({shown, files[i], converted, empty[i]});
    }
    const bool allConverted =
        std::all_of(results.begin(), results.end(), [](const FileResult& r) { return r.converted; });
    RunOutcome outcome;
    outcome.pageFailed = pageFailed;
    outcome.readPages = scans.readPages;
    outcome.scannedPages = scans.scannedPages;
    if (!run.options.quiet) printRunReport(run.options, results, outcome, run.password);
    return hostsConverted && allConverted ? kConverted : kSomeFailed;
}

// The files in batches, one per host: in the order given for a single host.
std::vector<std::vector<std::string>> batchesOf(const std::vector<std::string>& files, int jobs) {
    if (jobs == 1 || files.size() == 1) return {files};
    return hostBatches(sizedFiles(files), jobs);
}

// One host on a terminal draws its own progress line, which passes through;
// otherwise the launcher draws one for all hosts.
bool hostDrawsProgress(const Options& options, size_t batchCount) {
    return batchCount == 1 && !options.quiet && isatty(STDERR_FILENO) == 1;
}

int convertInOneHost(const std::string& host, const Run& run, Staging& staging, HostMessages& messages,
                     const std::vector<FileStamp>& before) {
    const PageNotesFile notes;
    std::string failure;
    const int hostStatus =
        runProgram(host, hostArguments(run, run.staged.hostFiles, notes),
                   ErrorChannel::kTerminal, [&](std::string_view line) { writeErrorLine(messages.rewrite(line)); },
                   failure);
    reportHost(hostStatus, failure);
    return finish(run, staging, messages, before, notes, hostStatus == 0, hostStatus == kHostPageFailed);
}

int convertInHosts(const std::string& host, const Run& run, Staging& staging, HostMessages& messages,
                   const std::vector<FileStamp>& before, const std::vector<std::vector<std::string>>& batches) {
    // The hosts share one notes file: each record is one appending write.
    const PageNotesFile notes;
    std::vector<std::vector<std::string>> argumentLists;
    for (const std::vector<std::string>& batch : batches) argumentLists.push_back(hostArguments(run, batch, notes));
    BatchProgress progress(run.options.quiet, run.staged.hostFiles, run.staged.hostPlace, before);
    const std::vector<HostOutcome> outcomes =
        runHosts(host, argumentLists, [&](std::string_view line) { progress.passOn(messages.rewrite(line)); },
                 [&](size_t index) { progress.batchEnded(batches[index]); }, [&] { progress.refresh(); });
    progress.end();
    bool allConverted = true;
    bool pageFailed = false;
    for (const HostOutcome& outcome : outcomes) {
        reportHost(outcome.status, outcome.failure);
        allConverted = allConverted && outcome.status == 0;
        pageFailed = pageFailed || outcome.status == kHostPageFailed;
    }
    return finish(run, staging, messages, before, notes, allConverted, pageFailed);
}

int convert(Run& run, Staging& staging) {
    const std::string host = findHost(programFolder(), {GRIDWISE_HOST_FROM_INSTALLED_BIN, GRIDWISE_HOST_FROM_BUILD_BIN});
    if (host.empty()) {
        printError("cannot find pdfhost beside " + programFolder());
        return kSomeFailed;
    }
    if (run.options.jobs == 0) run.options.jobs = usableProcessors();
    const std::vector<FileStamp> before = stampOutputs(run.staged.hostFiles, run.staged.hostPlace);
    HostMessages messages(run.staged.hostFiles, run.shown, hostOutputs(run.staged));
    const std::vector<std::vector<std::string>> batches = batchesOf(run.staged.hostFiles, run.options.jobs);
    if (hostDrawsProgress(run.options, batches.size())) return convertInOneHost(host, run, staging, messages, before);
    return convertInHosts(host, run, staging, messages, before, batches);
}

// The password of --password or the first line of --password-file; false
// when that file cannot be read.
bool readPassword(const Options& options, std::string& password) {
    if (options.password) password = *options.password;
    if (options.passwordFile.empty()) return true;
    std::ifstream file(options.passwordFile, std::ios::binary);
    if (!file) return false;
    std::getline(file, password);
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return true;
}

// Standard input, when named, read into a private file that stands in for
// it; answers why it cannot be, or empty.
std::string spoolStandardInput(Options& options, Staging& staging, std::string& spooled) {
    const auto dash = std::find(options.inputs.begin(), options.inputs.end(), "-");
    if (dash == options.inputs.end()) return {};
    std::string error;
    spooled = staging.spoolStandardInput(error);
    if (spooled.empty()) return error;
    *dash = spooled;
    return {};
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
    Run run{parsed.options, {}, {}, {}};
    Options& options = run.options;
    if (options.ocr != "off")
        if (const std::vector<std::string> missing = pdfhost::ocr::missingLanguages(options.ocrLanguages); !missing.empty())
            return badUsage("no OCR data for the language " + missing.front());
    OutputPlace place;
    if (const std::string error = chooseOutputPlace(options, place); !error.empty()) return badUsage(error);
    if (!readPassword(options, run.password))
        return badUsage("cannot read the password file " + options.passwordFile);
    Staging staging;
    std::string spooled;
    if (const std::string error = spoolStandardInput(options, staging, spooled); !error.empty()) return badUsage(error);
    // Outputs to standard output never meet in a folder.
    const InputFiles inputs =
        collectInputFiles(options.inputs, options.toStandardOutput ? OutputPlace{{}, place.extension} : place);
    if (!inputs.error.empty()) return badUsage(inputs.error);
    run.shown = inputs.shown;
    for (std::string& shown : run.shown)
        if (!spooled.empty() && shown == spooled) shown = kStandardInputName;
    const std::string stagingError = staging.prepare(options, place, inputs.files, run.password, run.staged);
    if (!stagingError.empty()) return badUsage(stagingError);
    options.outputFolder = run.staged.hostPlace.folder;  // the folder the engine writes into
    return convert(run, staging);
}
