// The plug-in's entry and the handshake with the host.
#pragma once

#include "PIHeaders.h"

extern "C" {
// The plug-in file's only export, called by the host first.
__attribute__((visibility("default"))) ASBool PlugInMain(ASUns32 appHandshakeVersion, ASUns32* handshakeVersion,
                                                         PISetupSDKProc* setupProc, void* hostData);
}

namespace gridwise::plugin {

inline constexpr const char* kExtensionName = "ADBE:LV-Gridwise V1.0";

// The names of the host tables the plug-in looks up, in lookup order.
inline constexpr const char* kHostTableNames[] = {
    "AcroSupport", "Cos", "PDModel", "PDFEditWrite", "PDFEditRead", "PDSysFont",
    "PagePDEContent", "AcroView", "PDSWrite", "PDSRead", "Win"};

ASBool PlugInSetup(ASUns32 handshakeVersion, void* sdkData);
ASBool PlugInHandshake(ASUns32 handshakeVersion, void* handshakeData);
ASBool PlugInExportHFTs();
ASBool PlugInImportAndReplace();
ASBool PlugInInit();
ASBool PlugInUnload();

// The procedures of the two menu items.
void BatchConvertCommand(void* clientData);
void ShowAboutCommand(void* clientData);

}  // namespace gridwise::plugin
