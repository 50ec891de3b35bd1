#pragma once

#include <string>
#include <vector>

// Turns the files and folders named on the command line into the list of
// PDF files to convert, checking them all before anything runs.
namespace gridwise::cli {

// Where the engine writes the outputs: into `folder` (an absolute path;
// empty: beside each PDF), with the extension of the output format.
struct OutputPlace {
    std::string folder;
    std::string extension = ".txt";
};

struct InputFiles {
    std::vector<std::string> files;  // absolute paths, in the order to convert
    std::vector<std::string> shown;  // the same files as the user named them, for messages
    std::string error;               // empty when every input is usable
};

// A folder stands for the regular files in it whose names end in ".pdf" (in
// any letter case), sorted by name; files are kept in the order given, and a
// file named twice is converted once. A file of a folder is shown as the
// folder's name as given joined with its own. Errors: an input that does not
// exist or is neither a regular file nor a folder, a folder without PDF
// files, a file whose text output would replace the file itself, and two
// files that would write the same text file (at `place`).
InputFiles collectInputFiles(const std::vector<std::string>& inputs, const OutputPlace& place = {});

// The text file the engine writes for a PDF: the path with the extension of
// its last component (from its last full stop) replaced by
// place.extension, or with it appended when that component has no full
// stop; in place.folder under the last component's name when a folder is
// set. Like the engine, it takes '/', '\' and ':' to end folder names.
std::string textOutputPath(const std::string& pdfPath, const OutputPlace& place = {});

}  // namespace gridwise::cli
