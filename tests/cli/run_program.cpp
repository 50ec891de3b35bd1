/*
 * Runs a program as a child process and keeps what it printed. Standard output and standard error
 * go either to two pipes or to one pseudo-terminal, and standard input is /dev/null in both cases.
 * The parent reads every stream until all of them close, and only then reaps the child for its
 * exit code.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace gridwise::cli::test {
namespace {

// execv needs writable, null-terminated char pointers, so the arguments are copied into texts,
// which must stay alive until the call. The program path also serves as argv[0].
[[noreturn]] void execProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> texts{program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves out the atexit handlers and buffered output the
    // child inherited from the parent.
    _exit(127);
}

int waitForExit(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads every stream until all of them are closed (a terminal reports EIO
// once its last writer is gone).
void drain(std::vector<std::pair<int, std::string*>> streams) {
    while (!streams.empty()) {
        std::vector<pollfd> polled;
        for (const auto& stream : streams) polled.push_back({stream.first, POLLIN, 0});
        if (poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        // Walking backwards lets a closed stream be erased without shifting the entries still to
        // visit, so polled[i] and streams[i] stay paired.
        for (size_t i = polled.size(); i-- > 0;) {
            if (polled[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t count = read(polled[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                streams[i].second->append(buffer, static_cast<size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                close(polled[i].fd);
                streams.erase(streams.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

}  // namespace

Finished runWithPipes(const std::string& program, const std::vector<std::string>& arguments) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        execProgram(program, arguments);
    }
    // The parent must close its write ends, or the pipes never report end of file and drain blocks
    // forever. Both pipes are drained together, so a child that fills one of them cannot stall.
    close(out[1]);
    close(err[1]);
    Finished finished;
    drain({{out[0], &finished.out}, {err[0], &finished.err}});
    finished.status = waitForExit(child);
    return finished;
}

Finished runOnTerminal(const std::string& program, const std::vector<std::string>& arguments) {
    int terminal = -1;
    winsize size{};
    size.ws_col = 200;
    size.ws_row = 50;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
    if (child < 0) throw std::runtime_error("forkpty failed");
    if (child == 0) execProgram(program, arguments);
    Finished finished;
    // forkpty puts both output streams on one 200 x 50 terminal, so err stays empty.
    drain({{terminal, &finished.out}});
    finished.status = waitForExit(child);
    return finished;
}

}  // namespace gridwise::cli::test
