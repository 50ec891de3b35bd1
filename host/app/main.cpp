// pdfhost: loads the plug-ins and offers them the host's services, with a
// window or unattended (see --help).
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "alerts.h"
#include "command_line.h"
#include "content/page_content.h"
#include "host.h"
#include "main_window.h"
#include "page_notes.h"
#include "plugins.h"
#include "status_line.h"
#include "unattended.h"

namespace pdfhost {
namespace {

// Qt's own warnings (offscreen platform notes, run-time folder notes) would
// mix with the alert lines that a caller reads from an unattended run.
void dropQtWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << qFormatLogMessage(type, context, message).toStdString() << std::endl;
    }
}

// Qt's regular expression JIT writes code that valgrind cannot follow.
void avoidRegexpJitUnderValgrind() {
    const char* preload = std::getenv("LD_PRELOAD");
    if (preload && std::strstr(preload, "vgpreload")) setenv("QT_ENABLE_REGEXP_JIT", "0", 0);
}

bool hasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Qt's platform must be chosen before the application object exists. An
// unattended run always uses the offscreen platform unless one is set.
bool chooseOffscreenPlatform(const Options& options) {
    if (std::getenv("QT_QPA_PLATFORM")) return false;
    if (options.mode == Options::Mode::kWindow && hasDisplay()) return false;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
}

int runUnattended(Host& host, const Options& options, PrintedAlerts& alerts) {
    const MenuItem* item = host.menubar().findItem(options.command);
    if (!item) {
        std::cerr << "pdfhost: there is no menu item named \"" << options.command
                  << "\" (pdfhost --list-menus shows them)" << std::endl;
        return kExitNoSuchItem;
    }
    const UnpaintedWindows unpainted;
    WindowAnswerer answerer(options.answers, options.timeout, std::cerr, &alerts);
    const std::optional<std::string> error = host.runCommand(*item);
    answerer.finish();
    if (error) std::cerr << "pdfhost: the command \"" << item->title << "\" ended with an error: " << *error << std::endl;
    if (answerer.failed()) return kExitUnanswered;
    if (error || alerts.failureSeen()) return kExitCommandFailed;
    return kExitOk;
}

int run(int argc, char** argv) {
    Options options;
    try {
        options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "pdfhost: " << error.what() << "\n\n" << kUsage;
        return kExitUsage;
    }
    if (options.mode == Options::Mode::kHelp) {
        std::cout << kUsage;
        return kExitOk;
    }
    avoidRegexpJitUnderValgrind();
    const bool offscreenChosen = chooseOffscreenPlatform(options);
    if (options.mode != Options::Mode::kWindow && !std::getenv("PDFHOST_QT_MESSAGES"))
        qInstallMessageHandler(dropQtWarnings);
    if (options.mode == Options::Mode::kWindow && offscreenChosen) {
        std::cerr << "pdfhost: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "use --run for an unattended run"
                  << std::endl;
        return kExitUsage;
    }
    QApplication app(argc, argv);
    Host host([&password = options.password, scans = options.scans](const std::string& path) {
        return Document::Open(path, password, scans);
    });
    if (!options.pageNotes.empty())
        host.documents().setTallyListener([file = options.pageNotes](const std::string& path,
                                                                      const PageTextTally& tally) {
            appendPageNote(file, pageNoteRecord(path, tally));
        });
    StatusLine statusLine(stderr);
    PrintedAlerts printedAlerts(std::cerr, &statusLine, options.failureAlerts, options.quietAlerts);
    host.setAlertPresenter(&printedAlerts);
    PlugIns plugIns(host, std::cerr);
    plugIns.loadFolder(options.plugInFolder.empty() ? defaultPlugInFolder() : options.plugInFolder);

    switch (options.mode) {
    case Options::Mode::kListMenus:
        std::cout << describeMenus(host.menubar());
        return kExitOk;
    case Options::Mode::kUnattended: {
        // Qt keeps what its dialogs remember (the file dialog's last folder)
        // in the user's settings; an unattended run leaves those alone, and
        // hosts running side by side do not write one file at once.
        const QTemporaryDir privateSettings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, privateSettings.path());
        ProgressMirror mirror(statusLine);
        return runUnattended(host, options, printedAlerts);
    }
    default: break;
    }
    MainWindow window(host);
    MessageBoxAlerts boxes(&window);
    host.setAlertPresenter(&boxes);
    window.show();
    window.openDocuments(options.documents);
    const int status = app.exec();
    host.setAlertPresenter(&printedAlerts);
    return status;
}

}  // namespace
}  // namespace pdfhost

int main(int argc, char** argv) { return pdfhost::run(argc, argv); }
