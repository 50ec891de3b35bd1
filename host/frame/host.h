#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ASTypes.h"
#include "atoms.h"
#include "documents.h"
#include "menus.h"

namespace pdfhost {

// Shows host alerts: message boxes in the window, lines on standard error in
// unattended runs.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // `buttons` has one to three captions; answers the 1-based number of the
    // button chosen.
    virtual int showAlert(int icon, const std::string& message, const std::vector<std::string>& buttons) = 0;
};

// The host services that plug-ins reach through the function tables. There is
// one host at a time: the table functions, which plug-ins call as plain C
// functions, act on the host that is alive.
class Host {
public:
    explicit Host(DocumentOpener opener);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The host that is alive; raises ASHostException when there is none.
    static Host& current();

    Atoms& atoms() { return atoms_; }
    MenuBar& menubar() { return menubar_; }
    Documents& documents() { return documents_; }

    void setAlertPresenter(AlertPresenter* presenter) { alerts_ = presenter; }
    int alert(int icon, const std::string& message, const std::vector<std::string>& buttons);

    // The core table handed to plug-ins in the handshake.
    HFT coreTable() const;
    // The table of that name, or nullptr unless it is one of the host's tables
    // and `version` is at most 4.0.
    HFT table(ASAtom name, ASUns32 version) const;

    void pushExceptionFrame() { ++exceptionFrames_; }
    void popExceptionFrame();
    int exceptionFrames() const { return exceptionFrames_; }

    ASPathName makePath(const char* platformPath);
    const std::string& pathText(ASPathName path) const;
    void releasePath(ASPathName path);

    // Runs the item's procedure. Answers the message of an error that escaped
    // it (the command then ended early), or nothing when it returned.
    std::optional<std::string> runCommand(const MenuItem& item);

private:
    Atoms atoms_;
    MenuBar menubar_;
    Documents documents_;
    AlertPresenter* alerts_ = nullptr;
    int exceptionFrames_ = 0;
    std::map<ASPathName, std::unique_ptr<std::string>> paths_;
};

}  // namespace pdfhost
