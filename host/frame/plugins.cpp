/*
 * Loads plug-in libraries from a folder and takes each through the handshake and its startup
 * phases. loadFolder opens every .api file in name order and keeps those whose handshake succeeds
 * in loaded_. It then runs the export, import and init callbacks phase by phase. The destructor
 * calls unload in reverse load order for each plug-in whose init succeeded. Each refusal is
 * written to errors_ as one line.
 */
#include "plugins.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "host.h"

namespace pdfhost {
namespace {

std::vector<std::string> plugInFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // With an error_code, an unreadable folder gives no entries instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".api" && entry.is_regular_file(error))
            files.push_back(entry.path().string());
    }
    // Sorting makes the load order independent of directory order.
    std::sort(files.begin(), files.end());
    return files;
}

std::string versionText(ASUns32 version) {
    // The high 16 bits are the major number and the low 16 the minor, so 0x00020000 gives "2.0".
    return std::to_string(version >> 16) + "." + std::to_string(version & 0xFFFF);
}

}  // namespace

PlugIns::~PlugIns() {
    for (auto plugIn = loaded_.rbegin(); plugIn != loaded_.rend(); ++plugIn) {
        // Reverse order unloads later plug-ins before those loaded earlier.
        if ((*plugIn)->initialized) callBack(**plugIn, (*plugIn)->unload, "unload");
    }
    // Accepted plug-ins stay mapped until the process ends: procedures and
    // data they handed to the host may still be referred to while it shuts down.
}

void PlugIns::loadFolder(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        errors_ << "pdfhost: there is no plug-in folder " << folder << "\n";
        errors_.flush();
        return;
    }
    std::vector<PlugIn*> accepted;
    for (const std::string& path : plugInFiles(folder)) {
        std::unique_ptr<PlugIn> plugIn = open(path);
        if (!plugIn) continue;
        if (!handshake(*plugIn)) {
            // The library is closed here; the PlugIn object is freed at the end of the iteration.
            dlclose(plugIn->library);
            continue;
        }
        accepted.push_back(plugIn.get());
        loaded_.push_back(std::move(plugIn));
    }
    // Each phase runs for every plug-in before the next starts; a plug-in
    // that fails a phase takes no part in the later ones.
    std::erase_if(accepted, [&](PlugIn* p) { return !callBack(*p, p->exportHFTs, "export"); });
    std::erase_if(accepted, [&](PlugIn* p) { return !callBack(*p, p->importReplaceAndRegister, "import"); });
    for (PlugIn* plugIn : accepted) plugIn->initialized = callBack(*plugIn, plugIn->init, "init");
}

std::unique_ptr<PlugIn> PlugIns::open(const std::string& path) {
    auto plugIn = std::make_unique<PlugIn>();
    plugIn->path = path;
    // RTLD_NOW resolves every symbol at load time, so a missing one is refused here rather than at
    // first call. RTLD_LOCAL keeps a plug-in's symbols from binding other plug-ins.
    plugIn->library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!plugIn->library) {
        const char* reason = dlerror();
        refuse(*plugIn, std::string("cannot be loaded: ") + (reason ? reason : "unknown reason"));
        return nullptr;
    }
    return plugIn;
}

bool PlugIns::handshake(PlugIn& plugIn) {
    auto main = reinterpret_cast<PlugInMainProc>(dlsym(plugIn.library, PI_MAIN_NAME));
    if (!main) {
        refuse(plugIn, "it has no " PI_MAIN_NAME);
        return false;
    }
    try {
        ASUns32 answered = 0;
        PISetupSDKProc setup = nullptr;
        // The main procedure must both answer true and provide a setup procedure.
        if (!main(HANDSHAKE_VERSION_2_0, &answered, &setup, nullptr) || !setup) {
            refuse(plugIn, PI_MAIN_NAME " refused the handshake");
            return false;
        }
        if (answered != HANDSHAKE_VERSION_2_0) {
            refuse(plugIn, "it speaks handshake version " + versionText(answered) + ", the host 2.0");
            return false;
        }
        // The extension ID is the PlugIn's address, which stays fixed because loaded_ holds it
        // through a unique_ptr.
        PISDKData_V0200 sdkData{HANDSHAKE_VERSION_2_0, reinterpret_cast<ExtensionID>(&plugIn),
                                host_.coreTable(), nullptr};
        if (!setup(HANDSHAKE_VERSION_2_0, &sdkData) || !sdkData.handshakeCallback) {
            refuse(plugIn, "its setup failed (it may need a table the host does not grant)");
            return false;
        }
        // The callback fields start null; any the plug-in leaves null are skipped later by
        // callBack.
        PIHandshakeData_V0200 handshakeData{sizeof(PIHandshakeData_V0200), ASAtomNull,
                                            nullptr, nullptr, nullptr, nullptr};
        auto handshakeProc = reinterpret_cast<PIHandshakeProc>(sdkData.handshakeCallback);
        if (!handshakeProc(HANDSHAKE_VERSION_2_0, &handshakeData)) {
            refuse(plugIn, "its handshake failed");
            return false;
        }
        const char* name = host_.atoms().text(handshakeData.extensionName);
        for (const auto& other : loaded_) {
            // A duplicate is refused only when the name atom has text in the host's table; an atom
            // with no text never clashes.
            if (other->name == handshakeData.extensionName && name) {
                refuse(plugIn, std::string("another plug-in is already named \"") + name + "\"");
                return false;
            }
        }
        plugIn.name = handshakeData.extensionName;
        plugIn.exportHFTs = reinterpret_cast<PIExportHFTsProc>(handshakeData.exportHFTsCallback);
        plugIn.importReplaceAndRegister =
            reinterpret_cast<PIImportReplaceAndRegisterProc>(handshakeData.importReplaceAndRegisterCallback);
        plugIn.init = reinterpret_cast<PIInitProc>(handshakeData.initCallback);
        plugIn.unload = reinterpret_cast<PIUnloadProc>(handshakeData.unloadCallback);
        return true;
    } catch (const std::exception& error) {
        refuse(plugIn, std::string("its handshake raised an error: ") + error.what());
        return false;
    }
}

bool PlugIns::callBack(PlugIn& plugIn, ASBool (*callback)(), const char* what) {
    // A missing callback counts as success.
    if (!callback) return true;
    try {
        if (callback()) return true;
        refuse(plugIn, std::string("its ") + what + " callback failed");
    } catch (const std::exception& error) {
        refuse(plugIn, std::string("its ") + what + " callback raised an error: " + error.what());
    }
    return false;
}

void PlugIns::refuse(const PlugIn& plugIn, const std::string& reason) {
    errors_ << "pdfhost: plug-in " << plugIn.path << ": " << reason << "\n";
    errors_.flush();
}

std::string defaultPlugInFolder() {
    std::error_code error;
    // The executable's own path is read from /proc. If that fails, the relative folder "plug_ins"
    // is used.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "plug_ins";
    return (program.parent_path() / "plug_ins").string();
}

}  // namespace pdfhost
