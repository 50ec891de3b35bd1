#pragma once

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

// Decides which lines of the host's standard error are passed on.
using LineFilter = std::function<bool(std::string_view line)>;

// Runs `program` with `arguments` under Qt's offscreen platform, standard
// input closed and standard output shared, and waits for it. Its standard
// error is shared too, unless `keepErrorLine` is given: then it is read line
// by line and only the lines it keeps are passed on. Answers the exit
// status, or -1 with `failure` set when it could not run or was killed.
int runProgram(const std::string& program, const std::vector<std::string>& arguments,
               const LineFilter& keepErrorLine, std::string& failure);

}  // namespace gridwise::cli
