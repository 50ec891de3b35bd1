#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ASTypes.h"
#include "PIHandshake.h"

namespace pdfhost {

class Host;

struct PlugIn {
    std::string path;
    void* library = nullptr;
    ASAtom name = ASAtomNull;
    PIExportHFTsProc exportHFTs = nullptr;
    PIImportReplaceAndRegisterProc importReplaceAndRegister = nullptr;
    PIInitProc init = nullptr;
    PIUnloadProc unload = nullptr;
    bool initialized = false;
};

// The plug-ins of one host. Loading a folder takes every "*.api" in it (in
// the order of their names), calls PlugInMain with handshake version 2.0,
// runs the setup and the handshake, then every plug-in's export, import and
// init callbacks, phase by phase. A plug-in that fails a step is reported on
// `errors` and skipped; the others go on.
class PlugIns {
public:
    PlugIns(Host& host, std::ostream& errors) : host_(host), errors_(errors) {}
    // Calls the unload callback of every initialized plug-in, last loaded first.
    ~PlugIns();
    PlugIns(const PlugIns&) = delete;
    PlugIns& operator=(const PlugIns&) = delete;

    void loadFolder(const std::string& folder);
    const std::vector<std::unique_ptr<PlugIn>>& loaded() const { return loaded_; }

private:
    std::unique_ptr<PlugIn> open(const std::string& path);
    bool handshake(PlugIn& plugIn);
    bool callBack(PlugIn& plugIn, ASBool (*callback)(), const char* what);
    void refuse(const PlugIn& plugIn, const std::string& reason);

    Host& host_;
    std::ostream& errors_;
    std::vector<std::unique_ptr<PlugIn>> loaded_;
};

// The folder the plug-ins are loaded from: "plug_ins" beside the running program.
std::string defaultPlugInFolder();

}  // namespace pdfhost
