#pragma once

#include <string>
#include <vector>

// Runs a program to its end for a test and keeps what it printed.
namespace gridwise::cli::test {

struct Finished {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;  // standard output (on a terminal: everything it printed)
    std::string err;  // standard error (empty on a terminal)
};

// Standard output and standard error are pipes.
Finished runWithPipes(const std::string& program, const std::vector<std::string>& arguments);

// Standard output and standard error are one pseudo-terminal.
Finished runOnTerminal(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace gridwise::cli::test
