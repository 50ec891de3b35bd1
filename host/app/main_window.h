#pragma once

#include <QMainWindow>
#include <map>
#include <string>
#include <vector>

#include "host.h"

class QTabWidget;
class QMenu;

namespace pdfhost {

// The window front end: a menu bar with the host's File menu and the
// plug-ins' menus, and one tab per open document showing its name and its
// first page as the host reads it.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(Host& host);
    ~MainWindow() override;

    // Opens each file; a file that cannot be opened is reported in a message box.
    void openDocuments(const std::vector<std::string>& paths);
    // The plug-ins' menus as they stand in the menu bar, after the File menu.
    QList<QMenu*> plugInMenus() const { return menus_.mid(1); }

private:
    void rebuildMenus();
    void scheduleRebuild();
    void runCommand(const MenuItem* item);
    void documentChanged(OpenDocument& document, bool opened);
    void closeCurrentDocument();
    void openFromDialog();

    Host& host_;
    QTabWidget* tabs_;
    QList<QMenu*> menus_;  // the File menu, then the plug-ins' menus
    std::map<OpenDocument*, QWidget*> views_;
    bool rebuildPending_ = false;
};

}  // namespace pdfhost
