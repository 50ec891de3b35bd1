#pragma once

#include <signal.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Finding and running the host program pdfhost.
namespace gridwise::cli {

// The folder of the running program, from /proc/self/exe.
std::string programFolder();

// pdfhost beside the launcher's installed or built location: the launcher's
// folder followed by each relative folder in turn. Empty when none holds it.
std::string findHost(const std::string& launcherFolder, const std::vector<std::string>& relativeFolders);

// Takes each whole line of the host's standard error (without its line
// break) and passes it on as it sees fit.
using LineHandler = std::function<void(std::string_view line)>;

// How the host's standard error reaches the launcher: through a pipe, or
// through a terminal of its own whose progress line (text after a carriage
// return, up to the next line break) is passed on to ours as it comes.
enum class ErrorChannel { kPipe, kTerminal };

// Runs `program` with `arguments` under Qt's offscreen platform, standard
// input closed and standard output shared, and waits for it. Its standard
// error is read over `channel` and each whole line handed to `errorLine`.
// Answers the exit status, or -1 with `failure` set when it could not run
// or was killed.
int runProgram(const std::string& program, const std::vector<std::string>& arguments, ErrorChannel channel,
               const LineHandler& errorLine, std::string& failure);

// Starts `program` as runProgram does, without waiting for it. Its standard
// error goes over `channel`, whose reading end is put into `errorStream`
// (the caller closes it). Answers the process id, or -1 with `failure` set
// when it could not start.
pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments, int* errorStream,
                   std::string& failure, ErrorChannel channel = ErrorChannel::kPipe);

// Waits for a started program; answers as runProgram.
int waitForProgram(pid_t child, const std::string& program, std::string& failure);

// Writes `line` and a line break on standard error in one piece.
void writeErrorLine(std::string_view line);

// Cuts a stream of bytes into lines (without their line breaks).
class LineSplitter {
public:
    void append(const char* bytes, size_t count, const std::function<void(std::string_view)>& onLine);
    // As append, for a terminal's bytes: a progress line (from a carriage
    // return at the start of a line to the next line break) is written to
    // our standard error as it comes, not handed over.
    void appendWithProgress(const char* bytes, size_t count, const std::function<void(std::string_view)>& onLine);
    // Hands over a last line that had no line break.
    void finish(const std::function<void(std::string_view)>& onLine);

private:
    std::string pending_;
    bool inProgress_ = false;  // within a progress line, which is passed on as it comes
};

// While a host runs, an interrupt from the terminal reaches the host too
// (same process group); the launcher waits for it to end and reports that.
class IgnoredInterrupts {
public:
    IgnoredInterrupts();
    ~IgnoredInterrupts();
    IgnoredInterrupts(const IgnoredInterrupts&) = delete;
    IgnoredInterrupts& operator=(const IgnoredInterrupts&) = delete;

private:
    struct sigaction savedInt_ {};
    struct sigaction savedQuit_ {};
};

}  // namespace gridwise::cli
