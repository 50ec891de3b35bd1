/*
 * Implements the one live Host. The constructor records it in a file-level pointer that current()
 * returns, and the destructor clears it. It sends alerts to a presenter or to standard error,
 * looks up function tables by atom name and counts exception frames. It also owns path strings
 * whose addresses serve as ASPathName handles.
 */
#include "host.h"

#include <cstdio>

#include "ASExcept.h"
#include "tables.h"

namespace pdfhost {
namespace {

Host* currentHost = nullptr;

}  // namespace

Host::Host(DocumentOpener opener) : documents_(std::move(opener)) {
    // A second host throws before currentHost changes, so the first stays current.
    if (currentHost) throw std::logic_error("only one pdfhost::Host may be alive at a time");
    currentHost = this;
}

Host::~Host() { currentHost = nullptr; }

Host& Host::current() {
    if (!currentHost) throw ASHostException(kASErrGeneral, "the host is not running");
    return *currentHost;
}

int Host::alert(int icon, const std::string& message, const std::vector<std::string>& buttons) {
    if (!alerts_) {
        std::fprintf(stderr, "pdfhost: alert: %s\n", message.c_str());
        // Without a presenter the answer is 1, as if the first button were chosen.
        return 1;
    }
    return alerts_->showAlert(icon, message, buttons);
}

HFT Host::coreTable() const { return tables::core(); }

HFT Host::table(ASAtom name, ASUns32 version) const {
    const char* text = atoms_.text(name);
    // An atom the table never made, or a version above 4.0, gives nullptr.
    if (!text || version > HFT_VERSION_4_0) return nullptr;
    return tables::byName(text);
}

void Host::popExceptionFrame() {
    if (exceptionFrames_ > 0) --exceptionFrames_;
}

ASPathName Host::makePath(const char* platformPath) {
    if (!platformPath) throw ASHostException(kASErrBadParm, "no path given");
    auto text = std::make_unique<std::string>(platformPath);
    // The handle is the string's address; paths_ keeps the string alive until releasePath.
    // Releasing an unknown path erases nothing.
    auto handle = reinterpret_cast<ASPathName>(text.get());
    paths_.emplace(handle, std::move(text));
    return handle;
}

const std::string& Host::pathText(ASPathName path) const {
    auto found = paths_.find(path);
    if (found == paths_.end()) throw ASHostException(kASErrBadParm, "not a path made by the host");
    return *found->second;
}

void Host::releasePath(ASPathName path) { paths_.erase(path); }

std::optional<std::string> Host::runCommand(const MenuItem& item) {
    if (!item.execute) return std::nullopt;
    const int framesBefore = exceptionFrames_;
    try {
        item.execute(item.clientData);
        return std::nullopt;
    } catch (const std::exception& error) {
        // A procedure that threw may have pushed frames it never popped, so the count goes back to
        // its value before the call.
        exceptionFrames_ = framesBefore;
        return std::string(error.what());
    } catch (...) {
        exceptionFrames_ = framesBefore;
        return std::string("an unknown error");
    }
}

}  // namespace pdfhost
