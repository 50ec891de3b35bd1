/*
 * Carries the host's start-up sequence through to the menus. PlugInMain hands back PlugInSetup,
 * which checks the handshake version, stores the extension id and core table, looks up the eleven
 * host tables and registers PlugInHandshake. That callback names the extension and registers the
 * init and unload callbacks, which install and remove the two menu commands.
 */
#include "handshake.h"

#include <algorithm>

#include "batch_convert.h"
#include "menus.h"

PI_DEFINE_GLOBALS

namespace gridwise::plugin {

namespace {

HFT* const kHostTables[] = {&gAcroSupportHFT, &gCosHFT, &gPDModelHFT, &gPDFEditWriteHFT,
                            &gPDFEditReadHFT, &gPDSysFontHFT, &gPagePDEContentHFT, &gAcroViewHFT,
                            &gPDSWriteHFT, &gPDSReadHFT, &gWinHFT};
// This checks only that the two arrays have the same length; their order must also match, entry
// for entry.
static_assert(std::size(kHostTables) == std::size(kHostTableNames));

template <typename Proc>
ASCallback Callback(Proc proc) {
    return ASCallbackCreate(gExtensionID, reinterpret_cast<void*>(proc));
}

// Looks the tables up in order and stops at the first the host refuses.
bool LookUpHostTables() {
    for (size_t i = 0; i < std::size(kHostTables); ++i) {
        *kHostTables[i] = ASExtensionMgrGetHFT(ASAtomFromString(kHostTableNames[i]), HFT_VERSION_4_0);
        // Tables looked up before a refused one stay assigned, but setup then fails as a whole.
        if (*kHostTables[i] == nullptr) return false;
    }
    return true;
}

}  // namespace

ASBool PlugInSetup(ASUns32 handshakeVersion, void* sdkData) {
    auto* data = static_cast<PISDKData_V0200*>(sdkData);
    if (handshakeVersion != HANDSHAKE_VERSION_2_0 || data == nullptr ||
        data->handshakeVersion != HANDSHAKE_VERSION_2_0)
        return false;
    // gExtensionID is also what Callback and the menu code pass to the host.
    gExtensionID = data->extensionID;
    gCoreHFT = data->coreHFT;
    if (!LookUpHostTables()) return false;
    data->handshakeCallback = Callback(&PlugInHandshake);
    return true;
}

ASBool PlugInHandshake(ASUns32 handshakeVersion, void* handshakeData) {
    auto* data = static_cast<PIHandshakeData_V0200*>(handshakeData);
    // Only version 2.0 data is filled in; each callback is wrapped with the extension id so the
    // host can call back into the plug-in.
    if (handshakeVersion != HANDSHAKE_VERSION_2_0 || data == nullptr) return false;
    data->extensionName = ASAtomFromString(kExtensionName);
    data->exportHFTsCallback = Callback(&PlugInExportHFTs);
    data->importReplaceAndRegisterCallback = Callback(&PlugInImportAndReplace);
    data->initCallback = Callback(&PlugInInit);
    data->unloadCallback = Callback(&PlugInUnload);
    return true;
}

ASBool PlugInExportHFTs() { return true; }

ASBool PlugInImportAndReplace() { return true; }

ASBool PlugInInit() {
    InstallMenus(&BatchConvertCommand, &ShowAboutCommand);
    return true;
}

ASBool PlugInUnload() {
    RemoveMenus();
    return true;
}

void BatchConvertCommand(void*) {
    // Pages and files report their own failures; this catches what the host
    // raises outside them, such as a failing close.
    DURING
        BatchConvert(ProgramFolder());
    HANDLER
        ReportFailure(ERRORMESSAGE);
    END_HANDLER
}

void ShowAboutCommand(void*) { ShowAbout(); }

}  // namespace gridwise::plugin

extern "C" ASBool PlugInMain(ASUns32 appHandshakeVersion, ASUns32* handshakeVersion, PISetupSDKProc* setupProc,
                             void*) {
    // After the null checks, answers the lower of the host's version and 2.0: a newer host is
    // offered 2.0, and an older one gets its own number back, which PlugInSetup then refuses.
    if (handshakeVersion == nullptr || setupProc == nullptr) return false;
    *handshakeVersion = std::min(appHandshakeVersion, HANDSHAKE_VERSION_2_0);
    *setupProc = &gridwise::plugin::PlugInSetup;
    return true;
}
