/*
 * Turns the command's inputs into the absolute PDF paths to convert, each with the name to show in
 * messages. collectInputFiles adds each input in order and stops at the first that fails. It then
 * runs checkFiles, which uses textOutputPath to drop repeats and to refuse clashing outputs. On
 * any error, both lists come back empty, so a caller gets either a full list or only the reason.
 */
#include "inputs.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

namespace gridwise::cli {
namespace {

namespace fs = std::filesystem;

bool hasPdfExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension == ".pdf";
}

std::string absolutePath(const fs::path& path) { return fs::absolute(path).lexically_normal().string(); }

// The PDF files of a folder in name order, or an error text.
std::string addFolderFiles(const std::string& folder, InputFiles& inputs) {
    std::error_code error;
    std::vector<fs::path> found;
    // The loop stops at the first error from opening or advancing; a failure to learn one entry's
    // type only skips that entry.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (hasPdfExtension(it->path()) && it->is_regular_file(typeError)) found.push_back(it->path());
    }
    if (error) return "cannot read folder " + folder + ": " + error.message();
    if (found.empty()) return "no PDF files in folder " + folder;
    // All paths share the folder, so sorting by path orders them by name, in byte order.
    std::sort(found.begin(), found.end());
    const std::string shownFolder = folder.back() == '/' ? folder : folder + '/';
    for (const fs::path& path : found) {
        // Paths are made absolute against the current folder and normalized lexically, so
        // "./a/../b.pdf" and "b.pdf" are the same entry; links are not resolved.
        inputs.files.push_back(absolutePath(path));
        inputs.shown.push_back(shownFolder + path.filename().string());
    }
    return {};
}

// Adds one command-line input, or answers why it cannot be converted.
std::string addInput(const std::string& input, InputFiles& inputs) {
    std::error_code error;
    const fs::file_status status = fs::status(input, error);
    // An empty input, or one that does not exist, counts as missing before any other error is
    // reported.
    if (input.empty() || status.type() == fs::file_type::not_found) return "no such file: " + input;
    if (error) return "cannot read " + input + ": " + error.message();
    if (fs::is_directory(status)) return addFolderFiles(input, inputs);
    if (!fs::is_regular_file(status)) return "not a regular file: " + input;
    inputs.files.push_back(absolutePath(input));
    inputs.shown.push_back(input);
    return {};
}

// Drops repeated files and answers why the list cannot be converted.
std::string checkFiles(InputFiles& inputs, const OutputPlace& place) {
    std::map<std::string, std::string> writers;  // text output -> its PDF
    InputFiles unique;
    for (size_t i = 0; i < inputs.files.size(); ++i) {
        const std::string& file = inputs.files[i];
        const std::string output = textOutputPath(file, place);
        // For example, a named file "notes.txt" with the ".txt" extension would have "notes.txt"
        // itself as its output.
        if (output == file) return "refusing to convert " + file + ": its text output would replace it";
        const auto [it, added] = writers.emplace(output, file);
        if (added) {
            unique.files.push_back(file);
            unique.shown.push_back(inputs.shown[i]);
        } else if (it->second != file) {
            return "refusing to convert both " + it->second + " and " + file + ": both would write " + output;
        }
    }
    inputs.files = std::move(unique.files);
    inputs.shown = std::move(unique.shown);
    return {};
}

}  // namespace

std::string textOutputPath(const std::string& pdfPath, const OutputPlace& place) {
    // npos plus one wraps to 0.
    const size_t nameStart = pdfPath.find_last_of("/\\:") + 1;  // 0 when there is no separator
    const size_t dot = pdfPath.find_last_of('.');
    // A full stop that falls inside a folder name is ignored. For "/d/a.b/c", nameStart is 7 and
    // the dot at 4 comes before it, so the result is "/d/a.b/c.txt".
    const size_t stemEnd = dot != std::string::npos && dot >= nameStart ? dot : pdfPath.size();
    const std::string& extension = place.extension;
    if (place.folder.empty()) return pdfPath.substr(0, stemEnd) + extension;
    const std::string folder = place.folder.back() == '/' ? place.folder : place.folder + '/';
    // With folder "/out", "/d/a.b/c" becomes "/out/c.txt".
    return folder + pdfPath.substr(nameStart, stemEnd - nameStart) + extension;
}

InputFiles collectInputFiles(const std::vector<std::string>& inputs, const OutputPlace& place) {
    InputFiles result;
    for (const std::string& input : inputs) {
        result.error = addInput(input, result);
        // Once an input fails, later inputs are not looked at.
        if (!result.error.empty()) break;
    }
    if (result.error.empty()) result.error = checkFiles(result, place);
    // Lists filled before the failure are cleared, so the result never holds a partial set of
    // files.
    if (!result.error.empty()) {
        result.files.clear();
        result.shown.clear();
    }
    return result;
}

}  // namespace gridwise::cli
