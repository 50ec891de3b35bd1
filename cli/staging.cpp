/*
 * Sets up the files pdfhost converts and moves its outputs afterwards. prepare runs first: it may
 * create the private temporary folder lazily through privateFolder and writes the password file.
 * For each file it then makes a link in the private folder (for standard output), makes an alias
 * in the output's folder, or passes the file unchanged, recording in staged_ where the engine
 * writes and where the output belongs. deliver runs after the hosts and renames or prints each
 * written output in the given order. The destructor removes the aliases, any host outputs still in
 * place, their picture folders and the private folder.
 */
#include "staging.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

namespace gridwise::cli {
namespace {

namespace fs = std::filesystem;

// Whether the bytes are UTF-8 (Qt turns other bytes into replacement
// characters, which name no file).
bool isUtf8(std::string_view text) {
    // Lead bytes are classed by their top bits: 0xxxxxxx takes one byte, 110xxxxx two, 1110xxxx
    // three, 11110xxx four. For example, 0xC3 0xA9 gives length 2 and 0xA9>>6 is 2, so it passes.
    // Any other lead, such as a stray 10xxxxxx, fails, as does a sequence cut off at the end.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

// The folder of page pictures beside a text output, named as the engine
// names it: the output's path without its extension, then "-tables".
fs::path picturesFolderOf(const fs::path& output) {
    fs::path folder = output;
    // With no argument replace_extension drops the extension, so "/out/a.txt" becomes "/out/a" and
    // then "/out/a-tables".
    folder.replace_extension();
    return folder.string() + "-tables";
}

bool isPagePicture(const fs::path& file) {
    const std::string name = file.filename().string();
    // For "page-12.png" (11 bytes) the digits are the 2 bytes after the 5 of "page-" and before
    // the 4 of ".png"; the size test demands at least one digit.
    const std::string_view digits = std::string_view(name).substr(5, name.size() < 9 ? 0 : name.size() - 9);
    return name.size() > 9 && name.starts_with("page-") && name.ends_with(".png") &&
           digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// Moves the pictures the engine drew beside an alias's output to the
// folder they belong in, where they replace an earlier run's pictures.
std::string movePictures(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // A missing source folder means no pictures were drawn, and it answers no error.
    if (!fs::exists(from, error)) return {};
    fs::create_directories(to, error);
    // Only page-N.png files are cleared from the destination, so other files kept there survive,
    // and pages left by an earlier, longer run do not linger among the new ones.
    for (const fs::directory_entry& entry : fs::directory_iterator(to, error))
        if (isPagePicture(entry.path())) fs::remove(entry.path(), error);
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        // The first failing rename stops the move and is reported. Pictures already moved stay
        // moved; the rest stay in `from`, which the destructor's remove_all clears when tables are
        // drawn.
        fs::rename(entry.path(), to / entry.path().filename(), error);
        if (error) return "cannot move the pictures into " + to.string() + ": " + error.message();
    }
    // remove only deletes an empty folder, and its error is ignored.
    fs::remove(from, error);
    return {};
}

// The output of a file named as it is (every byte but '/' part of its
// name), in `folder`: the name's extension, from its last full stop,
// replaced by the outputs' own.
std::string outputBeside(const fs::path& file, const fs::path& folder, const OutputPlace& place) {
    // "report.v2.pdf" with ".csv" gives "report.v2.csv": only the part from the last full stop is
    // replaced.
    fs::path name = file.filename();
    name.replace_extension(place.extension);
    return (folder / name).string();
}

bool writeToStandardOutput(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The bytes are copied unchanged. The answer is cout's state after the flush, so a failed
    // write is reported.
    std::cout << in.rdbuf();
    std::cout.flush();
    return static_cast<bool>(std::cout);
}

}  // namespace

// Blanks are tested at the ends of the name part only, but the other bytes are tested over the
// whole path, so a colon or control character in any folder name also calls for an alias. A path
// ending in '/' has an empty name and needs one too.
bool needsAlias(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return true;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || std::strchr("\"\\:*?[]", c)) return true;
    }
    return !isUtf8(path);
}

Staging::~Staging() {
    std::error_code error;
    // Errors are collected and ignored so that destruction cannot throw. Aliases go first, then
    // host outputs still in place (those not delivered, including standard-output copies), then
    // their picture folders, and last the private folder with its links, password and spooled
    // input.
    for (const std::string& alias : aliases_) fs::remove(alias, error);
    for (const Staged& staged : staged_) {
        if (staged.hostOutput.empty()) continue;
        fs::remove(staged.hostOutput, error);
        if (drawTables_) fs::remove_all(picturesFolderOf(staged.hostOutput), error);
    }
    if (!folder_.empty()) fs::remove_all(folder_, error);
}

std::string Staging::privateFolder(std::string& error) {
    // The folder is made once per Staging, and every later call reuses it.
    if (!folder_.empty()) return folder_;
    const char* temporary = std::getenv("TMPDIR");
    // TMPDIR is used when it is set and non-empty, otherwise /tmp; mkdtemp replaces XXXXXX and
    // creates the folder for its owner alone.
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/gridwise-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a private folder in " + fs::path(pattern).parent_path().string() + ": " +
                std::strerror(errno);
        return {};
    }
    folder_ = pattern;
    return folder_;
}

std::string Staging::spoolStandardInput(std::string& error) {
    const std::string folder = privateFolder(error);
    if (folder.empty()) return {};
    const std::string path = folder + "/stdin.pdf";
    std::ofstream out(path, std::ios::binary);
    // An empty input inserts no bytes, which sets failbit on `out`, so it is reported as
    // unreadable as well.
    out << std::cin.rdbuf();
    out.close();
    if (!out || std::cin.bad()) {
        error = "cannot read standard input into " + path;
        return {};
    }
    return path;
}

// A symbolic link to `file` named by the run and the file's place, in
// `folder`, reached through a link to that folder in the private folder so
// that no part of its path needs quoting. Answers the path to hand over.
std::string Staging::makeAlias(const std::string& file, const std::string& folder, size_t index,
                               std::string& error) {
    const std::string privateDir = privateFolder(error);
    if (privateDir.empty()) return {};
    // The process id and the file index keep names apart between runs and between files that share
    // a folder; the leading dot keeps the alias out of ordinary listings.
    const std::string name = ".gridwise-alias-" + std::to_string(getpid()) + "-" + std::to_string(index) + ".pdf";
    const std::string link = privateDir + "/" + std::to_string(index);
    std::error_code failure;
    // The alias itself lands in `folder`, so the engine's output, named after the alias, is
    // written there. The path handed over goes through the numbered directory link in the private
    // folder.
    fs::create_directory_symlink(folder, link, failure);
    if (!failure) fs::create_symlink(file, fs::path(folder) / name, failure);
    if (failure) {
        error = "cannot make a link to " + file + " in " + folder + ": " + failure.message();
        return {};
    }
    // Only the alias in the user's folder needs its own removal; the directory link goes with the
    // private folder.
    aliases_.push_back((fs::path(folder) / name).string());
    return link + "/" + name;
}

std::string Staging::prepare(const Options& options, const OutputPlace& place, const std::vector<std::string>& files,
                             const std::string& password, StagedFiles& staged) {
    std::string error;
    staged.hostPlace = place;
    drawTables_ = options.showTables;
    // When options.password is set the file is made even for an empty password, and then holds
    // just a newline.
    if (!password.empty() || options.password) {
        const std::string folder = privateFolder(error);
        if (folder.empty()) return error;
        // Only its owner can enter the private folder, so no one else reads it.
        staged.passwordFile = folder + "/password";
        std::ofstream(staged.passwordFile, std::ios::binary) << password << '\n';
    }
    if (options.toStandardOutput) {
        const std::string folder = privateFolder(error);
        if (folder.empty()) return error;
        // Every output goes under private/out, so nothing is written beside the inputs.
        staged.hostPlace.folder = folder + "/out";
        std::error_code failure;
        fs::create_directory(staged.hostPlace.folder, failure);
        if (failure) return "cannot make " + staged.hostPlace.folder + ": " + failure.message();
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        Staged output;
        std::string hostFile = file;
        if (options.toStandardOutput) {
            // folder_ is set because privateFolder succeeded above. Each input gets the plain name
            // <index>.pdf, so the third file becomes folder_/2.pdf and every output name is
            // distinct.
            hostFile = folder_ + "/" + std::to_string(i) + ".pdf";
            std::error_code failure;
            fs::create_symlink(file, hostFile, failure);
            if (failure) return "cannot make a link to " + file + " in " + folder_ + ": " + failure.message();
            // output.output stays empty, which deliver reads as a request for standard output.
            output.hostOutput = textOutputPath(hostFile, staged.hostPlace);
        } else if (needsAlias(file)) {
            // Without -O the alias sits in the file's own folder, and with -O in the output
            // folder. Either way the engine's output and pictures are written in the folder where
            // they belong, and deliver only renames them there.
            const std::string folder = place.folder.empty() ? fs::path(file).parent_path().string() : place.folder;
            hostFile = makeAlias(file, folder, i, error);
            if (hostFile.empty()) return error;
            output.hostOutput = textOutputPath(hostFile, staged.hostPlace);
            output.output = outputBeside(file, folder, place);
        }
        // A file that needs nothing keeps its own path and an empty hostOutput, so deliver and the
        // destructor leave its output alone.
        staged.hostFiles.push_back(hostFile);
        // staged_ grows in step with hostFiles, one entry per file; deliver indexes `written` by
        // the same positions, so it needs at least that many entries.
        staged_.push_back(output);
    }
    return {};
}

std::vector<std::string> Staging::deliver(const std::vector<bool>& written) {
    std::vector<std::string> failures(staged_.size());
    for (size_t i = 0; i < staged_.size(); ++i) {
        const Staged& staged = staged_[i];
        // Nothing is done for outputs not written or for outputs the engine already wrote in their
        // place.
        if (!written[i] || staged.hostOutput.empty()) continue;
        if (staged.output.empty()) {
            if (!writeToStandardOutput(staged.hostOutput)) failures[i] = "cannot write to standard output";
            continue;
        }
        std::error_code error;
        // rename replaces an output of an earlier run that has the same name.
        fs::rename(staged.hostOutput, staged.output, error);
        if (error) {
            failures[i] = "cannot write " + staged.output + ": " + error.message();
            continue;
        }
        // A failure to move the pictures takes the place of the empty answer, so a delivered
        // output can still report its pictures.
        if (drawTables_)
            failures[i] = movePictures(picturesFolderOf(staged.hostOutput), picturesFolderOf(staged.output));
    }
    return failures;
}

}  // namespace gridwise::cli
