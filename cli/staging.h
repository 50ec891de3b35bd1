#pragma once

#include <string>
#include <vector>

#include "inputs.h"
#include "options.h"

// What pdfhost is handed in place of what the user named, and what becomes
// of its outputs. The host's file dialog takes names only as quoted text,
// and the engine names outputs by the PDF's path, so a file whose name the
// dialog or the engine cannot take is converted through a plain alias (a
// symbolic link) in the folder its output goes to, and its output renamed
// after the run; standard input is read into a private file; with output to
// standard output every file goes through an alias in a private folder and
// the outputs are written out in the order given once the hosts are done.
namespace gridwise::cli {

// A run as the hosts see it, file by file in the order given.
struct StagedFiles {
    std::vector<std::string> hostFiles;  // what pdfhost converts
    OutputPlace hostPlace;               // where the engine writes their outputs
    std::string passwordFile;            // the file pdfhost reads the password from; empty: none
};

// Whether pdfhost's file dialog or the engine's naming cannot take the file
// name as it is: a double quote, a backslash or a colon, a wildcard, a
// control character, blanks at either end, or bytes that are not UTF-8.
bool needsAlias(const std::string& path);

// The shown name of standard input in messages.
inline constexpr const char* kStandardInputName = "standard input";

class Staging {
public:
    Staging() = default;
    ~Staging();  // removes the aliases and the private folder
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    // Reads standard input whole into a private file and answers its path;
    // empty, with `error` set, when it cannot.
    std::string spoolStandardInput(std::string& error);

    // Plans the run of `files` (absolute paths) for `options` at `place` and
    // makes what it needs: the aliases and the password's private file.
    // Answers why it cannot, or empty.
    std::string prepare(const Options& options, const OutputPlace& place, const std::vector<std::string>& files,
                        const std::string& password, StagedFiles& staged);

    // After the run: for each file whose output was written, puts it where
    // it belongs (its pictures too), or writes it to standard output, in
    // order. Answers, for each file, why its output could not be delivered
    // (empty when it was, or was not written).
    std::vector<std::string> deliver(const std::vector<bool>& written);

private:
    std::string privateFolder(std::string& error);
    std::string makeAlias(const std::string& file, const std::string& folder, size_t index, std::string& error);

    struct Staged {
        std::string hostOutput;  // where the engine writes the output
        std::string output;      // where it belongs; empty: standard output
    };

    std::string folder_;                // the private folder; empty until needed
    std::vector<std::string> aliases_;  // made in the user's folders, removed at the end
    std::vector<Staged> staged_;        // one per file; hostOutput empty when the file goes as it is
    bool drawTables_ = false;
};

}  // namespace gridwise::cli
