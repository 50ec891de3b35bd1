#include "host_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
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
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*entry, "OMP_THREAD_LIMIT=", 17) != 0)
            variables.emplace_back(*entry);
    variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    variables.emplace_back("OMP_THREAD_LIMIT=1");
    return variables;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Passes the kept lines of `stream` on to standard error until it closes.
void filterLines(int stream, const LineFilter& keepLine) {
    LineSplitter lines;
    const auto passOn = [&](std::string_view line) {
        if (keepLine(line)) writeErrorLine(line);
    };
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(stream, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        lines.append(buffer, static_cast<size_t>(count), passOn);
    }
    lines.finish(passOn);
    close(stream);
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
                   std::string& failure) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = hostEnvironment();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    int errorPipe[2] = {-1, -1};
    if (errorStream) {
        if (pipe2(errorPipe, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            failure = std::string("cannot make a pipe: ") + std::strerror(errno);
            return -1;
        }
        posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int spawnError = posix_spawn(&child, program.c_str(), &actions, &attributes, pointers(argv).data(),
                                       pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (errorStream) {
        close(errorPipe[1]);
        if (spawnError == 0) *errorStream = errorPipe[0];
        else close(errorPipe[0]);
    }
    if (spawnError != 0) {
        failure = "cannot run " + program + ": " + std::strerror(spawnError);
        return -1;
    }
    return child;
}

int waitForProgram(pid_t child, const std::string& program, std::string& failure) {
    int status = 0;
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
    return WEXITSTATUS(status);
}

void LineSplitter::append(const char* bytes, size_t count, const std::function<void(std::string_view)>& onLine) {
    pending_.append(bytes, count);
    size_t start = 0;
    for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1)
        onLine(std::string_view(pending_).substr(start, end - start));
    pending_.erase(0, start);
}

void LineSplitter::finish(const std::function<void(std::string_view)>& onLine) {
    if (!pending_.empty()) onLine(pending_);
    pending_.clear();
}

int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const LineFilter& keepErrorLine, std::string& failure) {
    const IgnoredInterrupts ignored;
    int errorStream = -1;
    const pid_t child = startProgram(program, arguments, keepErrorLine ? &errorStream : nullptr, failure);
    if (child < 0) return -1;
    if (keepErrorLine) filterLines(errorStream, keepErrorLine);
    return waitForProgram(child, program, failure);
}

}  // namespace gridwise::cli
