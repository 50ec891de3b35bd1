/*
 * Finds pdfhost and runs it as a child process with its standard error captured. startProgram
 * builds the child's environment, standard input and standard error (a pipe or a raw terminal) and
 * spawns it with default interrupt handling. runProgram then reads the stream to its end through a
 * LineSplitter before waiting. The pool in host_pool.cpp instead calls startProgram and
 * waitForProgram itself. IgnoredInterrupts shields the launcher while any host runs.
 */
#include "host_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace gridwise::cli {
namespace {

namespace fs = std::filesystem;

// The environment of the host: ours, with Qt's offscreen platform, so that
// no window reaches a screen and no window server is needed, and with
// Tesseract's OpenMP threads limited to one, since hosts run side by side
// (OpenMP reads the limit when it is loaded, before the host's main).
std::vector<std::string> hostEnvironment() {
    std::vector<std::string> variables;
    // The lengths 16 and 17 are those of the two prefixes with their "=", so any earlier value is
    // dropped before our own is added.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*entry, "OMP_THREAD_LIMIT=", 17) != 0)
            variables.emplace_back(*entry);
    variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    variables.emplace_back("OMP_THREAD_LIMIT=1");
    return variables;
}

// The pointers point into `texts`, so `texts` must outlive the array. In startProgram, both arrays
// are temporaries that last until posix_spawn returns.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Hands the lines of `stream` to `errorLine` until it closes (a terminal
// whose other side has closed reports an error instead of its end). On a
// terminal, a progress line goes to our standard error as it comes.
void passOnLines(int stream, ErrorChannel channel, const LineHandler& errorLine) {
    LineSplitter lines;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(stream, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        // A terminal controller whose device side has closed reports an error rather than 0, so
        // both cases end the loop.
        if (count <= 0) break;
        if (channel == ErrorChannel::kTerminal) lines.appendWithProgress(buffer, static_cast<size_t>(count), errorLine);
        else lines.append(buffer, static_cast<size_t>(count), errorLine);
    }
    lines.finish(errorLine);
    close(stream);
}

// A terminal for the host's standard error, as wide as ours, that passes
// bytes through unchanged. Answers false when none can be had.
bool openTerminal(int& controller, int& device) {
    controller = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller < 0) return false;
    // ptsname is only asked for once the device has been granted and unlocked; any failure leaves
    // the name null.
    const char* name = grantpt(controller) == 0 && unlockpt(controller) == 0 ? ptsname(controller) : nullptr;
    device = name ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    if (device < 0) {
        close(controller);
        return false;
    }
    termios settings{};
    tcgetattr(device, &settings);
    // Raw mode stops the terminal from turning "\n" into "\r\n" or otherwise altering the host's
    // bytes.
    cfmakeraw(&settings);
    tcsetattr(device, TCSANOW, &settings);
    winsize size{};
    // Copying our window size lets the host fit its progress line to our width; when our standard
    // error is no terminal, the device keeps its default size.
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0) ioctl(device, TIOCSWINSZ, &size);
    return true;
}

}  // namespace

void writeErrorLine(std::string_view line) {
    // One write per line, so that lines from several hosts never mix.
    std::string whole(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

std::string programFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

std::string findHost(const std::string& launcherFolder, const std::vector<std::string>& relativeFolders) {
    for (const std::string& relative : relativeFolders) {
        const fs::path candidate = (fs::path(launcherFolder) / relative / "pdfhost").lexically_normal();
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

IgnoredInterrupts::IgnoredInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &savedInt_);
    sigaction(SIGQUIT, &ignore, &savedQuit_);
}

IgnoredInterrupts::~IgnoredInterrupts() {
    sigaction(SIGINT, &savedInt_, nullptr);
    sigaction(SIGQUIT, &savedQuit_, nullptr);
}

pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments, int* errorStream,
                   std::string& failure, ErrorChannel channel) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = hostEnvironment();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input comes from /dev/null, so nothing the host reads can wait on the user.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    int errorPipe[2] = {-1, -1};
    const bool opened = channel == ErrorChannel::kTerminal ? openTerminal(errorPipe[0], errorPipe[1])
                                                           : pipe2(errorPipe, O_CLOEXEC) == 0;
    if (!opened) {
        posix_spawn_file_actions_destroy(&actions);
        failure = std::string("cannot make a pipe or a terminal for pdfhost: ") + std::strerror(errno);
        return -1;
    }
    // dup2 gives the child a descriptor 2 without close-on-exec, while both original ends carry
    // O_CLOEXEC and so are closed in the host.
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    // Ignored signals stay ignored across exec, so without these defaults the host would inherit
    // the ignoring set up by IgnoredInterrupts and never see an interrupt.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int spawnError = posix_spawn(&child, program.c_str(), &actions, &attributes, pointers(argv).data(),
                                       pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent must drop its copy of the writing end; otherwise the reading end would never
    // report an end of stream after the host exits.
    close(errorPipe[1]);
    if (spawnError == 0) *errorStream = errorPipe[0];
    else close(errorPipe[0]);
    if (spawnError != 0) {
        failure = "cannot run " + program + ": " + std::strerror(spawnError);
        return -1;
    }
    return child;
}

int waitForProgram(pid_t child, const std::string& program, std::string& failure) {
    int status = 0;
    // waitpid is retried when a signal interrupts it; any other error leaves the child's status
    // unknown.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            failure = "lost track of " + program + ": " + std::strerror(errno);
            return -1;
        }
    }
    if (WIFSIGNALED(status)) {
        failure = program + " was stopped by signal " + std::to_string(WTERMSIG(status)) + " (" +
                  strsignal(WTERMSIG(status)) + ")";
        return -1;
    }
    // Reached only for a normal exit, since waitpid without options returns only for an ended
    // child.
    return WEXITSTATUS(status);
}

void LineSplitter::append(const char* bytes, size_t count, const std::function<void(std::string_view)>& onLine) {
    pending_.append(bytes, count);
    size_t start = 0;
    // For example, pending "ab" and new bytes "c\nd\ne" hand on "abc" and "d", leaving "e"
    // pending.
    for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1)
        onLine(std::string_view(pending_).substr(start, end - start));
    pending_.erase(0, start);
}

void LineSplitter::appendWithProgress(const char* bytes, size_t count,
                                      const std::function<void(std::string_view)>& onLine) {
    for (size_t i = 0; i < count; ++i) {
        const char byte = bytes[i];
        // A carriage return starts a progress line only at the start of a line; one in the middle
        // of a line is kept as part of that line.
        if (byte == '\r' && pending_.empty()) inProgress_ = true;
        if (inProgress_) {
            std::fputc(byte, stderr);
            // The line break that ends a progress line is written too, so the next line starts
            // below it.
            inProgress_ = byte != '\n';
        } else if (byte == '\n') {
            onLine(pending_);
            pending_.clear();
        } else {
            pending_ += byte;
        }
    }
    // One flush per chunk shows the progress text at once, even when standard error is buffered.
    std::fflush(stderr);
}

void LineSplitter::finish(const std::function<void(std::string_view)>& onLine) {
    if (!pending_.empty()) onLine(pending_);
    pending_.clear();
}

int runProgram(const std::string& program, const std::vector<std::string>& arguments, ErrorChannel channel,
               const LineHandler& errorLine, std::string& failure) {
    // Reading standard error to its end before waiting keeps the host from blocking on a full
    // pipe.
    const IgnoredInterrupts ignored;
    int errorStream = -1;
    const pid_t child = startProgram(program, arguments, &errorStream, failure, channel);
    if (child < 0) return -1;
    passOnLines(errorStream, channel, errorLine);
    return waitForProgram(child, program, failure);
}

}  // namespace gridwise::cli
