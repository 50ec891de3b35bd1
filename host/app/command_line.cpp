/*
 * Turns the command-line arguments into Options and holds the usage text. parseCommandLine walks
 * the arguments once: value options consume the next argument, answers keep their order, and
 * consecutive --file options join one file answer. After the walk the mode is chosen, with
 * --list-menus winning over --run. Combinations that need --run, or that --run forbids, are
 * refused with UsageError. Answer file paths and page-notes paths are made absolute against the
 * folder that is current at parsing.
 */
#include "command_line.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "content/scanned_page.h"

namespace pdfhost {

// The options listed here are the ones parseCommandLine accepts, so the text and the parser change
// together.
const char* const kUsage = R"(Usage: pdfhost [--plug-ins DIR] [FILE.pdf...]
       pdfhost [--plug-ins DIR] --run NAME [ANSWER...] [--fail-on-alert TEXT]...
               [--quiet-alert TEXT]... [--timeout SECONDS]
       pdfhost [--plug-ins DIR] --list-menus

Loads the plug-ins (every *.api in the plug_ins folder beside pdfhost) and
opens a window whose menu bar carries their menus; FILEs are opened in it.

Unattended run (Qt's offscreen platform, no person needed):
  --run NAME            run the menu item named NAME (a name, not a title:
                        see --list-menus), answer the windows it opens with
                        the ANSWERs, in the order given, then exit
ANSWER is one of:
  --check OBJECT        check the radio button or check box named OBJECT
  --type OBJECT=TEXT    replace the text of the line edit named OBJECT by
                        TEXT, which may be empty ("--type OBJECT=")
  --press OBJECT        press the button named OBJECT
  --file PATH           answer a file-open dialog with PATH; consecutive
                        --file options answer one dialog with all their
                        files, in order
  --files-from LIST     answer a file-open dialog with the paths in the file
                        LIST, one per line, in order ("-": standard input)
Each answer waits for a shown window that has its control (the modal window
when there is one); relative paths are taken from the current folder.
  --fail-on-alert TEXT  an alert whose message is exactly TEXT marks the run
                        as failed (may be given several times)
  --quiet-alert TEXT    an alert whose message is exactly TEXT is answered
                        without being printed (may be given several times)
  --timeout SECONDS     how long a modal window may wait for its answer
                        before the run fails (default 30)
Alerts are printed on standard error, one per line, as
"pdfhost: alert: MESSAGE" (line breaks in a message become blanks); message
boxes that no answer is meant for are printed so and closed with their
default button. When standard error is a terminal, the progress bars and
labels of the shown windows are mirrored there as one progress line. Qt's
own warnings are left out unless PDFHOST_QT_MESSAGES is set.

Other options:
  --plug-ins DIR        load the plug-ins from DIR instead
  --password-file FILE  open documents that have a user password with the
                        first line of FILE (so that it is not on the
                        command line, where every user can see it)
  --ocr MODE            how pages without a text layer are read: "auto"
                        (the default) reads the text of scanned pages from
                        their pixels, "off" reads none, "force" also reads
                        the large images of pages that have text
  --ocr-lang LANGS      the languages of scanned pages, as Tesseract's codes
                        joined by "+" (default "eng")
  --page-notes FILE     unattended: for every document closed, append to
                        FILE the line "TEXT READ SCANNED PATH" and a NUL:
                        the counts of its pages with text and of those read
                        from pixels, the scanned pages left unread (1-based,
                        joined by ",", "-" for none) and its path
  --list-menus          print every menu and item as "title [name]" and exit
  --help                print this help and exit

Exit status:
  0  the command ran and no alert marked as failure came up
  2  the command line is wrong
  3  there is no menu item of that name
  4  a window could not be answered (a control or file dialog did not come
     up, a file to answer with does not exist, a modal window waited
     longer than the timeout, or answers were left unused)
  5  an alert marked with --fail-on-alert came up, or the command ended
     with an error
When both 4 and 5 apply, the status is 4. A plug-in that cannot be loaded
is reported as "pdfhost: plug-in PATH: REASON" and skipped.

Example: convert two PDFs from two folders with a comma between cells:
  pdfhost --run "ADBE:LV-Gridwise V1.0:BATCH" --check RadioButtonComma \
          --press BitBtn1 --file /a/one.pdf --file /b/two.pdf \
          --fail-on-alert "Convert failed." --fail-on-alert "dll not found!"
)";

namespace {

// absolute resolves against the current folder, and lexically_normal drops "." and ".." without
// touching the file system: "../a/./b.pdf" from /x/y gives /x/a/b.pdf.
std::string absolutePath(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

// Reads the paths from the named file, or from standard input for "-". A trailing carriage return
// is cut so CRLF lists work, blank lines are skipped, and each path is made absolute. A list that
// cannot be opened, or that names no file, is a usage error.
std::vector<std::string> readList(const std::string& listPath) {
    std::ifstream file;
    if (listPath != "-") {
        file.open(listPath);
        if (!file) throw UsageError("cannot read the file list " + listPath);
    }
    std::istream& in = listPath == "-" ? std::cin : file;
    std::vector<std::string> paths;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) paths.push_back(absolutePath(line));
    }
    if (paths.empty()) throw UsageError("the file list " + listPath + " names no file");
    return paths;
}

// The first line of the file, without its line break.
std::string readPassword(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw UsageError("cannot read the password file " + path);
    std::string line;
    std::getline(file, line);
    // A carriage return left by a CRLF line end is not part of the password; an empty file gives
    // an empty password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// from_chars must consume the whole text, so "30s" or " 30" is refused, as are zero and negatives.
// "1.5" gives 1500 ms, and fractions of a millisecond are cut off.
std::chrono::milliseconds parseSeconds(const std::string& text) {
    double seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds <= 0)
        throw UsageError("--timeout needs a positive number of seconds, not \"" + text + "\"");
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

// These options become entries of options.answers, and parseCommandLine also uses this list to
// know that they take a value.
bool isAnswerOption(const std::string& option) {
    return option == "--check" || option == "--type" || option == "--press" || option == "--file" ||
           option == "--files-from";
}

// --type splits at the first "=", so the text may hold "=" or be empty but the object name may
// not: "a=b=c" types "b=c" into a, and "=x" is refused. --check and --press need a non-empty name.
Answer parseAnswer(const std::string& option, const std::string& value) {
    if (option == "--type") {
        const auto equals = value.find('=');
        if (equals == std::string::npos || equals == 0)
            throw UsageError("--type needs OBJECT=TEXT, not \"" + value + "\"");
        return {Answer::Kind::kType, value.substr(0, equals), value.substr(equals + 1), {}};
    }
    if (option == "--file") return {Answer::Kind::kFiles, {}, {}, {absolutePath(value)}};
    if (option == "--files-from") return {Answer::Kind::kFiles, {}, {}, readList(value)};
    if (value.empty()) throw UsageError(option + " needs an object name");
    return {option == "--check" ? Answer::Kind::kCheck : Answer::Kind::kPress, value, {}, {}};
}

}  // namespace

// A file answer is described by all of its paths, since it may gather several --file options or a
// whole list.
std::string describe(const Answer& answer) {
    switch (answer.kind) {
    case Answer::Kind::kCheck: return "--check " + answer.object;
    case Answer::Kind::kType: return "--type " + answer.object + "=" + answer.text;
    case Answer::Kind::kPress: return "--press " + answer.object;
    case Answer::Kind::kFiles: break;
    }
    std::string text = "the file answer";
    for (const std::string& file : answer.files) text += " " + file;
    return text;
}

Options parseCommandLine(const std::vector<std::string>& args) {
    Options options;
    bool listMenus = false;
    bool lastWasFile = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // --help ends parsing at once, so arguments after it are never checked, not even unknown
        // options.
        if (arg == "--help" || arg == "-h") {
            options.mode = Options::Mode::kHelp;
            return options;
        }
        // --list-menus takes effect only after the walk, where it wins over --run.
        if (arg == "--list-menus") {
            listMenus = true;
            continue;
        }
        // Anything not starting with "--" is a document, including "-" and "-x" other than "-h".
        // After a bare "--", every remaining argument is a document, even one that looks like an
        // option.
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            if (arg == "--") {
                for (++i; i < args.size(); ++i) options.documents.push_back(args[i]);
                break;
            }
            options.documents.push_back(arg);
            continue;
        }
        // Every other known option takes exactly one value, the next argument, even when that
        // argument starts with "--": "--run --help" runs an item named "--help".
        const bool takesValue = isAnswerOption(arg) || arg == "--run" || arg == "--fail-on-alert" ||
                                arg == "--quiet-alert" || arg == "--timeout" || arg == "--plug-ins" ||
                                arg == "--password-file" ||
                                arg == "--ocr" || arg == "--ocr-lang" || arg == "--page-notes";
        if (!takesValue) throw UsageError("unknown option " + arg);
        if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
        const std::string& value = args[++i];
        const bool isFile = arg == "--file";
        if (arg == "--run") {
            if (value.empty()) throw UsageError("--run needs a menu item name");
            options.command = value;
        } else if (arg == "--fail-on-alert") {
            options.failureAlerts.push_back(value);
        } else if (arg == "--quiet-alert") {
            options.quietAlerts.push_back(value);
        } else if (arg == "--timeout") {
            options.timeout = parseSeconds(value);
        } else if (arg == "--plug-ins") {
            options.plugInFolder = value;
        } else if (arg == "--password-file") {
            options.password = readPassword(value);
        } else if (arg == "--ocr") {
            const std::optional<ScanReading::Mode> mode = scanModeNamed(value);
            if (!mode) throw UsageError("--ocr needs auto, off or force, not \"" + value + "\"");
            options.scans.mode = *mode;
        } else if (arg == "--ocr-lang") {
            if (value.empty()) throw UsageError("--ocr-lang needs a language");
            options.scans.languages = value;
        } else if (arg == "--page-notes") {
            options.pageNotes = absolutePath(value);
        } else if (isFile && lastWasFile) {
            options.answers.back().files.push_back(absolutePath(value));
        } else {
            options.answers.push_back(parseAnswer(arg, value));
        }
        lastWasFile = isFile;
    }
    // With neither --list-menus nor --run, the mode keeps its default from Options.
    if (listMenus) {
        options.mode = Options::Mode::kListMenus;
    } else if (!options.command.empty()) {
        options.mode = Options::Mode::kUnattended;
    }
    // These checks run after the walk, so option order does not matter. With --list-menus, answers
    // and alert lists are refused even when --run is given, since the mode is then not unattended.
    if (options.mode != Options::Mode::kUnattended &&
        (!options.answers.empty() || !options.failureAlerts.empty() || !options.quietAlerts.empty()))
        throw UsageError("answers, --fail-on-alert and --quiet-alert need --run");
    if (options.mode != Options::Mode::kUnattended && !options.pageNotes.empty())
        throw UsageError("--page-notes needs --run");
    if (options.mode == Options::Mode::kUnattended && !options.documents.empty())
        throw UsageError("an unattended run opens no documents: " + options.documents.front());
    return options;
}

}  // namespace pdfhost
