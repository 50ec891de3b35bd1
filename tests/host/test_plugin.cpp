// A plug-in for the host's tests, built in several variants (see
// CMakeLists.txt). Each callback reports itself as an alert, so a test sees
// the order in which the host calls them. Its commands:
//   TEST:<NAME>       alerts "<name> runs"
//   TEST:<NAME>:WALK  opens the PDF named by PDFHOST_TEST_PDF and alerts one
//                     line per page, or the host's error message
//   TEST:<NAME>:RAISE asks for the pages of no document outside any
//                     exception frame, so the host's exception ends it
#include <cctype>
#include <cstdlib>
#include <string>

#include "PIHeaders.h"

// A test plug-in for the host, loaded through the plug-in interface in a fixed order. PlugInMain
// answers a version and hands back setup; setup stores the extension ID and core table, fetches
// every other function table the headers use, and registers handshake; handshake names the
// extension and registers the export, import, init and unload callbacks, which the host then calls
// in turn. Those global tables and gExtensionID are filled by setup before any other callback, and
// every later call goes through them. init builds the shared menu, whose commands open a PDF,
// describe its pages or raise an error, each reporting through an alert.
PI_DEFINE_GLOBALS

namespace {

// Comes from the build, so each variant has its own name and reports under it.
const std::string kName = TEST_PLUGIN_NAME;

// Every report starts with the variant's name, so a test reading the alerts can tell the variants
// apart.
void report(const std::string& text) { AVAlertNote((kName + ": " + text).c_str()); }

void runCommand(void*) { AVAlertNote((kName + " runs").c_str()); }

// Builds one line for the page: the crop box's right and top as whole points, then one entry per
// content element in order: a path with its paint operator's number, or each run of a text element
// with its bytes.
std::string describePage(PDDoc doc, ASInt32 index) {
    PDPage page = PDDocAcquirePage(doc, index);
    ASFixedRect box;
    PDPageGetCropBox(page, &box);
    PDEContent content = PDPageAcquirePDEContent(page, gExtensionID);
    const ASInt32 count = PDEContentGetNumElems(content);
    // ASFixed is 16.16 fixed point, so shifting right by 16 keeps the whole part: 612.0 points,
    // stored as 612 << 16, prints as 612.
    std::string line = "page " + std::to_string(index) + " box " + std::to_string(box.right >> 16) + "x" +
                       std::to_string(box.top >> 16) + ":";
    for (ASInt32 e = 0; e < count; ++e) {
        PDEElement element = PDEContentGetElem(content, e);
        if (PDEObjectGetType(element) == kPDEPath) {
            line += " path(" + std::to_string(PDEPathGetPaintOp(element)) + ")";
        } else if (PDEObjectGetType(element) == kPDEText) {
            for (ASInt32 r = 0; r < PDETextGetNumRuns(element); ++r) {
                // Sized to the run's byte count first, so PDETextGetText fills exactly that many
                // bytes in place.
                std::string text(PDETextGetNumBytes(element, kPDETextRun, r), '\0');
                PDETextGetText(element, kPDETextRun, r, reinterpret_cast<ASUns8*>(text.data()));
                line += " text(" + text + ")";
            }
        }
    }
    // The content is released before the page it was acquired from, the reverse of the order in
    // which they were acquired.
    PDPageReleasePDEContent(page, gExtensionID);
    PDPageRelease(page);
    return line;
}

// An unset PDFHOST_TEST_PDF becomes an empty path, so the open fails inside the frame and the
// host's message is reported like any other.
void walkCommand(void*) {
    const char* file = std::getenv("PDFHOST_TEST_PDF");
    AVDoc avDoc = nullptr;
    DURING
        ASFileSys fileSys = ASGetDefaultFileSys();
        ASPathName path = ASPathFromPlatformPath(const_cast<char*>(file ? file : ""));
        avDoc = AVDocOpenFromFile(path, fileSys, nullptr);
        ASFileSysReleasePath(fileSys, path);
    HANDLER
        report(std::string("cannot open: ") + ERRORMESSAGE);
    END_HANDLER
    if (!avDoc) return;
    PDDoc doc = AVDocGetPDDoc(avDoc);
    for (ASInt32 i = 0; i < PDDocGetNumPages(doc); ++i) {
        // Each page has its own frame, so a page that raises reports its error and the walk goes
        // on with the next page.
        DURING
            AVAlertNote(describePage(doc, i).c_str());
        HANDLER
            report(std::string("page failed: ") + ERRORMESSAGE);
        END_HANDLER
    }
    AVDocClose(avDoc, true);
}

// No frame surrounds the call, so the report below appears only if the host lets the call return.
void raiseCommand(void*) {
    PDDocGetNumPages(nullptr);
    report("was not stopped");
}

void addItem(AVMenubar menubar, AVMenu menu, const std::string& title, const std::string& name,
             void (*proc)(void*)) {
    // An item whose name is already in the menu bar is left alone, so the "About" item shared by
    // all variants is added only once.
    if (AVMenubarAcquireMenuItemByName(menubar, name.c_str())) return;
    AVMenuItem item = AVMenuItemNew(title.c_str(), name.c_str(), nullptr, false, NO_SHORTCUT, 0, nullptr,
                                    gExtensionID);
    // The command's function is wrapped as a callback under this extension's ID before the host
    // may call it.
    AVMenuItemSetExecuteProc(item, ASCallbackCreate(gExtensionID, reinterpret_cast<void*>(proc)), nullptr);
    AVMenuAddMenuItem(menu, item, APPEND_MENUITEM);
    AVMenuItemRelease(item);
}

// Each callback only reports and agrees, so a test sees the order in which the host calls them.
ASBool exportHFTs() { report("export"); return true; }
ASBool importReplace() { report("import"); return true; }
ASBool unload() { report("unload"); return true; }

// Shares the menu "TEST:MAKER" with the other variants: whoever comes first
// creates it and puts it in the menu bar; the "About" item is added once.
ASBool init() {
    report("init");
    AVMenubar menubar = AVAppGetMenubar();
    AVMenu maker = AVMenubarAcquireMenuByName(menubar, "TEST:MAKER");
    const bool created = maker == nullptr;
    if (created) maker = AVMenuNew("Maker", "TEST:MAKER", gExtensionID);
    std::string upper = kName;
    // Upper-cases the name for the command names: a variant named "alpha" gets "TEST:ALPHA",
    // "TEST:ALPHA:WALK" and "TEST:ALPHA:RAISE".
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    addItem(menubar, maker, kName, "TEST:" + upper, runCommand);
    addItem(menubar, maker, kName + " walk", "TEST:" + upper + ":WALK", walkCommand);
    addItem(menubar, maker, kName + " raise", "TEST:" + upper + ":RAISE", raiseCommand);
    addItem(menubar, maker, "About", "TEST:ABOUT", runCommand);
    // Only the variant that created the menu adds it to the menu bar, so the menu appears once.
    if (created) AVMenubarAddMenu(menubar, maker, APPEND_MENU);
    // Releases the menu whether it was acquired by name or just created.
    AVMenuRelease(maker);
    return true;
}

ASBool handshake(ASUns32 version, void* data) {
    // Any handshake other than 2.0 is refused, and the data is then read as the 2.0 layout.
    if (version != HANDSHAKE_VERSION_2_0) return false;
    auto* handshakeData = static_cast<PIHandshakeData_V0200*>(data);
    handshakeData->extensionName = ASAtomFromString(("TEST:" + kName).c_str());
    handshakeData->exportHFTsCallback = ASCallbackCreate(gExtensionID, reinterpret_cast<void*>(exportHFTs));
    handshakeData->importReplaceAndRegisterCallback =
        ASCallbackCreate(gExtensionID, reinterpret_cast<void*>(importReplace));
    handshakeData->initCallback = ASCallbackCreate(gExtensionID, reinterpret_cast<void*>(init));
    handshakeData->unloadCallback = ASCallbackCreate(gExtensionID, reinterpret_cast<void*>(unload));
    return true;
}

// Pairs a function table's registered name with the global that receives it.
struct NamedTable {
    const char* name;
    HFT* table;
};

// Both versions must be 2.0 before the data is trusted to have the 2.0 layout.
ASBool setup(ASUns32 version, void* data) {
    auto* sdkData = static_cast<PISDKData_V0200*>(data);
    if (version != HANDSHAKE_VERSION_2_0 || sdkData->handshakeVersion != HANDSHAKE_VERSION_2_0) return false;
    // Stored first, because the table calls below are made through the core table and the
    // callbacks are created under this ID.
    gExtensionID = sdkData->extensionID;
    gCoreHFT = sdkData->coreHFT;
    const NamedTable tables[] = {
        {"AcroSupport", &gAcroSupportHFT}, {"Cos", &gCosHFT},
        {"PDModel", &gPDModelHFT},         {"PDFEditWrite", &gPDFEditWriteHFT},
        {"PDFEditRead", &gPDFEditReadHFT}, {"PDSysFont", &gPDSysFontHFT},
        {"PagePDEContent", &gPagePDEContentHFT}, {"AcroView", &gAcroViewHFT},
        {"PDSWrite", &gPDSWriteHFT},       {"PDSRead", &gPDSReadHFT},
        {"Win", &gWinHFT},
    };
    for (const NamedTable& table : tables) {
        *table.table = ASExtensionMgrGetHFT(ASAtomFromString(table.name), TEST_PLUGIN_TABLE_VERSION);
        // A table the host lacks at TEST_PLUGIN_TABLE_VERSION stops the setup, so the handshake is
        // never registered.
        if (!*table.table) return false;
    }
    sdkData->handshakeCallback = ASCallbackCreate(gExtensionID, reinterpret_cast<void*>(handshake));
    return true;
}

}  // namespace

// Exported by name with default visibility so the host can find it; it answers the smaller of the
// host's version and TEST_PLUGIN_ANSWERED_VERSION, for example 5 when the host offers 5 and the
// variant 7.
extern "C" __attribute__((visibility("default"))) ASBool PlugInMain(ASUns32 appVersion, ASUns32* version,
                                                                    PISetupSDKProc* setupProc, void*) {
    *version = appVersion < TEST_PLUGIN_ANSWERED_VERSION ? appVersion : TEST_PLUGIN_ANSWERED_VERSION;
    *setupProc = setup;
    return true;
}
