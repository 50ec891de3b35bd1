// gridwise: converts PDF files to text files from the command line, by
// running pdfhost's Batch Convert unattended with the options given.
#include <cstdio>
#include <string>
#include <vector>

#include "batch_command.h"
#include "host_run.h"
#include "inputs.h"
#include "options.h"
#include "outputs.h"
#include "summary.h"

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

int convert(const Options& options, const OutputPlace& place, const std::vector<std::string>& files) {
    const std::string host = findHost(programFolder(), {GRIDWISE_HOST_FROM_INSTALLED_BIN, GRIDWISE_HOST_FROM_BUILD_BIN});
    if (host.empty()) {
        printError("cannot find pdfhost beside " + programFolder());
        return kSomeFailed;
    }
    const std::vector<FileStamp> before = stampOutputs(files, place);
    // Quiet: the host's messages pass through a pipe, where it draws no
    // progress line.
    const LineFilter keepEveryLine = [](std::string_view) { return true; };
    std::string failure;
    const int hostStatus = runProgram(host, batchConvertArguments(options, files),
                                      options.quiet ? keepEveryLine : LineFilter(), failure);
    if (!failure.empty()) printError(failure);
    else if (!hostRanTheBatch(hostStatus)) printError("pdfhost ended with status " + std::to_string(hostStatus));
    const std::vector<std::string> notWritten = filesNotWritten(files, before, place);
    for (const std::string& file : notWritten) printError("not converted: " + file);
    if (!options.quiet) printRunReport(options, place, files, notWritten, hostStatus == kHostPageFailed);
    return hostStatus == 0 && notWritten.empty() ? kConverted : kSomeFailed;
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
    OutputPlace place;
    if (const std::string error = chooseOutputPlace(options, place); !error.empty()) return badUsage(error);
    const InputFiles inputs = collectInputFiles(options.inputs, place);
    if (!inputs.error.empty()) return badUsage(inputs.error);
    return convert(options, place, inputs.files);
}
