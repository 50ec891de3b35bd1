/*
 * Plain C functions that serve the plug-ins' calls by forwarding them to Host::current(), packed
 * into constant function tables in each table struct's member order, with the struct's size first.
 * Host objects are handed to plug-ins as pointers recast to the opaque handle types. On the way
 * back each handle is recast and, where a check exists (menubar().owns, documents().checked, null
 * tests, index ranges), tested before use. A bad argument ends the call by throwing
 * ASHostException with kASErrBadParm rather than returning an error code. core() gives the Core
 * table, and byName() finds the others by name.
 */
#include "tables.h"

#include <cstring>
#include <string_view>

#include "ASExcept.h"
#include "ASHFTs.h"
#include "host.h"

namespace pdfhost::tables {
namespace {

// Every entry asks for Host::current() at the moment of the call, so the static tables are not
// tied to any one host object.
Host& host() { return Host::current(); }

template <typename Table>
HFT asHFT(const Table& table) {
    // The table's own address is the HFT; the const_cast only fits the HFT type, and the tables
    // themselves stay const objects.
    return reinterpret_cast<HFT>(const_cast<Table*>(&table));
}

// Throws instead of returning, so no caller of badParameter goes on past it; `what` names the call
// and the fault for whoever catches the exception.
[[noreturn]] void badParameter(const char* what) { throw ASHostException(kASErrBadParm, what); }

// A null C string becomes the empty string, so a null pointer never reaches the std::string
// constructor.
std::string text(const char* value) { return value ? value : ""; }

// Core

ASAtom atomFromString(const char* name) {
    // A null name is refused before the host's atom table is touched.
    if (!name) badParameter("ASAtomFromString: no text");
    return host().atoms().intern(name);
}

const char* atomGetString(ASAtom atom) {
    const char* found = host().atoms().text(atom);
    // text() gives null for an atom it does not know; that becomes a bad-parameter exception, so
    // the caller never receives a null string.
    if (!found) badParameter("ASAtomGetString: not an atom");
    return found;
}

// The host decides which table answers a name and version; whatever it returns, null included,
// goes back to the plug-in unchanged.
HFT extensionMgrGetHFT(ASAtom name, ASUns32 version) { return host().table(name, version); }

// A procedure is called through the pointer the plug-in handed over.
ASCallback callbackCreate(ExtensionID, void* proc) { return proc; }

void pushExceptionFrame() { host().pushExceptionFrame(); }
void popExceptionFrame() { host().popExceptionFrame(); }

// AcroSupport

ASPathName pathFromPlatformPath(void* platformPath) {
    return host().makePath(static_cast<const char*>(platformPath));
}

// The host has one file system, the platform's.
char defaultFileSysTag;
// The address of a private char serves as the single file-system handle: unique and never null,
// and no function here reads through it.
ASFileSys getDefaultFileSys() { return reinterpret_cast<ASFileSys>(&defaultFileSysTag); }

// The file-system argument is ignored because there is only one; the host releases the path
// itself.
void fileSysReleasePath(ASFileSys, ASPathName path) { host().releasePath(path); }

// AcroView

Menu* menu(AVMenu handle) {
    // The handle is only recast here; owns() is asked before the pointer is used, so a handle the
    // menu bar did not make ends in a bad-parameter exception instead of a dereference.
    auto* found = reinterpret_cast<Menu*>(handle);
    if (!host().menubar().owns(found)) badParameter("not a menu");
    return found;
}

MenuItem* menuItem(AVMenuItem handle) {
    // The same ownership check as menu(), for item handles.
    auto* found = reinterpret_cast<MenuItem*>(handle);
    if (!host().menubar().owns(found)) badParameter("not a menu item");
    return found;
}

char menubarTag;
// As with the file system, a private char's address is the single menu-bar handle, and
// checkMenubar compares against it.
AVMenubar appGetMenubar() { return reinterpret_cast<AVMenubar>(&menubarTag); }

void checkMenubar(AVMenubar menubar) {
    // Any other handle, null included, is refused before the menu bar is touched.
    if (menubar != appGetMenubar()) badParameter("not the menu bar");
}

AVMenu menubarAcquireMenuByName(AVMenubar menubar, const char* name) {
    checkMenubar(menubar);
    // The menu found comes from the menu bar itself, so it is handed back without an ownership
    // check.
    return reinterpret_cast<AVMenu>(host().menubar().findMenu(text(name)));
}

AVMenuItem menubarAcquireMenuItemByName(AVMenubar menubar, const char* name) {
    checkMenubar(menubar);
    return reinterpret_cast<AVMenuItem>(host().menubar().findItem(text(name)));
}

void menubarAddMenu(AVMenubar menubar, AVMenu handle, ASInt32 position) {
    checkMenubar(menubar);
    host().menubar().addMenu(menu(handle), position);
}

AVMenu menuNew(const char* title, const char* name, ExtensionID) {
    return reinterpret_cast<AVMenu>(host().menubar().newMenu(text(title), text(name)));
}

void menuAddMenuItem(AVMenu handle, AVMenuItem item, ASInt32 position) {
    host().menubar().addItem(menu(handle), menuItem(item), position);
}

// The menu bar keeps every menu until the host ends; see MenuBar.
void menuRelease(AVMenu) {}

AVMenuItem menuItemNew(const char* title, const char* name, AVMenu submenu, ASBool, char,
                       AVFlagBits16, AVIcon, ExtensionID) {
    // A submenu is optional: null makes a plain item, anything else must be a menu the bar owns.
    // The flag, character, icon and extension arguments are ignored.
    Menu* sub = submenu ? menu(submenu) : nullptr;
    return reinterpret_cast<AVMenuItem>(host().menubar().newItem(text(title), text(name), sub));
}

void menuItemSetExecuteProc(AVMenuItem item, ASCallback proc, void* clientData) {
    // The callback handle is the bare procedure pointer that callbackCreate returned, so it is
    // cast back to AVExecuteProc here; clientData is stored with it as given.
    host().menubar().setExecuteProc(menuItem(item), reinterpret_cast<AVExecuteProc>(proc), clientData);
}

void menuItemRemove(AVMenuItem item) { host().menubar().removeItem(menuItem(item)); }

// Like menuRelease, nothing is freed here.
void menuItemRelease(AVMenuItem) {}

// A note always offers the single button OK.
void alertNote(const char* message) { host().alert(ALERT_NOTE, text(message), {"OK"}); }

ASInt32 alert(ASInt32 iconType, const char* message, const char* button1, const char* button2,
              const char* button3, ASBool) {
    // The first button defaults to OK, and a third is taken only together with a second, so
    // (message, null, null, "C") shows just OK. The last ASBool is ignored, and the host's answer
    // is returned as it is.
    std::vector<std::string> buttons{button1 ? button1 : "OK"};
    if (button2) buttons.emplace_back(button2);
    if (button2 && button3) buttons.emplace_back(button3);
    return host().alert(iconType, text(message), buttons);
}

// AVDoc and PDDoc handles both stand for the same OpenDocument. These casts check nothing; the
// documents() calls they are given deal with the pointer.
OpenDocument* document(AVDoc handle) { return reinterpret_cast<OpenDocument*>(handle); }
OpenDocument* document(PDDoc handle) { return reinterpret_cast<OpenDocument*>(handle); }

AVDoc docOpenFromFile(ASPathName path, ASFileSys, const char*) {
    // The path's text is read back from the host. The file-system argument and the final text
    // argument are ignored, and the opened document is returned as the view handle.
    return reinterpret_cast<AVDoc>(host().documents().open(host().pathText(path)));
}

PDDoc docGetPDDoc(AVDoc doc) {
    // The view handle and the model handle are one object; it passes through documents().checked()
    // before it is returned.
    return reinterpret_cast<PDDoc>(host().documents().checked(document(doc)));
}

ASBool docClose(AVDoc doc, ASBool) {
    // Always reports success; the ASBool argument is ignored.
    host().documents().close(document(doc));
    return true;
}

// PDModel

PageObject* page(PDPage handle) { return reinterpret_cast<PageObject*>(handle); }

ASInt32 docGetNumPages(PDDoc doc) { return host().documents().pageCount(document(doc)); }

PDPage docAcquirePage(PDDoc doc, ASInt32 index) {
    return reinterpret_cast<PDPage>(host().documents().acquirePage(document(doc), index));
}

void pageRelease(PDPage handle) { host().documents().releasePage(page(handle)); }

void pageGetCropBox(PDPage handle, ASFixedRect* box) {
    // A null rectangle is refused before the host is asked for the box.
    if (!box) badParameter("PDPageGetCropBox: no rectangle");
    *box = host().documents().pageBox(page(handle));
}

// PagePDEContent

PDEContent pageAcquirePDEContent(PDPage handle, ExtensionID) {
    return reinterpret_cast<PDEContent>(host().documents().acquireContent(page(handle)));
}

ASInt32 pageReleasePDEContent(PDPage handle, ExtensionID) {
    host().documents().releaseContent(page(handle));
    // Always answers 0 once the host has released the content.
    return 0;
}

// PDFEditRead

const ContentObject& content(PDEContent handle) {
    // Unlike element(), a content handle goes through documents().checked() before it is read.
    return *host().documents().checked(reinterpret_cast<const ContentObject*>(handle));
}

const ElementObject& element(PDEObject handle) {
    // Only null is refused; any other handle is read as an ElementObject as it stands.
    if (!handle) badParameter("no element");
    return *reinterpret_cast<const ElementObject*>(handle);
}

const ElementObject& elementOfKind(PDEObject handle, ASInt32 kind, const char* what) {
    const ElementObject& found = element(handle);
    // An element of another kind, such as a path passed where text is wanted, is refused with
    // `what` as the message.
    if (found.kind != kind) badParameter(what);
    return found;
}

const RunObject& run(PDEText text, ASUns32 flags, ASInt32 index) {
    const ElementObject& found = elementOfKind(text, kPDEText, "not a text element");
    // Only kPDETextRun is accepted, exactly, so every text query counts by run and `index` is a
    // run number.
    if (flags != kPDETextRun) badParameter("text queries count runs only (kPDETextRun)");
    // The index must lie in 0 .. runs - 1: with 3 runs, both 3 and -1 are refused.
    if (index < 0 || index >= static_cast<ASInt32>(found.runs.size())) badParameter("no text run of that index");
    return found.runs[index];
}

ASInt32 contentGetNumElems(PDEContent handle) {
    return static_cast<ASInt32>(content(handle).elements.size());
}

PDEElement contentGetElem(PDEContent handle, ASInt32 index) {
    const ContentObject& found = content(handle);
    if (index < 0 || index >= static_cast<ASInt32>(found.elements.size())) badParameter("no element of that index");
    // The element's address inside the content's vector is the handle; the const_cast only fits
    // the handle type.
    return reinterpret_cast<PDEElement>(const_cast<ElementObject*>(&found.elements[index]));
}

ASInt32 objectGetType(PDEObject object) { return element(object).kind; }

void elementGetBBox(PDEElement handle, ASFixedRect* box) {
    if (!box) badParameter("PDEElementGetBBox: no rectangle");
    *box = element(handle).box;
}

// Only path elements give a paint operator; text and other kinds are refused.
ASInt32 pathGetPaintOp(PDEPath path) { return elementOfKind(path, kPDEPath, "not a path element").paint; }

ASInt32 textGetNumRuns(PDEText text) {
    return static_cast<ASInt32>(elementOfKind(text, kPDEText, "not a text element").runs.size());
}

ASInt32 textGetNumBytes(PDEText text, ASUns32 flags, ASInt32 index) {
    return static_cast<ASInt32>(run(text, flags, index).text.size());
}

ASInt32 textGetText(PDEText text, ASUns32 flags, ASInt32 index, ASUns8* buffer) {
    const std::string& bytes = run(text, flags, index).text;
    // With a null buffer nothing is copied and only the size is returned. Otherwise exactly that
    // many bytes are written with no terminator, so the buffer must hold textGetNumBytes bytes.
    if (buffer) std::memcpy(buffer, bytes.data(), bytes.size());
    return static_cast<ASInt32>(bytes.size());
}

void textGetTextMatrix(PDEText text, ASUns32 flags, ASInt32 index, ASFixedMatrix* matrix) {
    if (!matrix) badParameter("PDETextGetTextMatrix: no matrix");
    *matrix = run(text, flags, index).matrix;
}

void textGetQuad(PDEText text, ASUns32 flags, ASInt32 index, ASFixedQuad* quad) {
    if (!quad) badParameter("PDETextGetQuad: no quadrilateral");
    *quad = run(text, flags, index).quad;
}

// Entries follow ASCoreProcs' member order after its size, so moving a function here shifts every
// later slot a plug-in calls through.
const ASCoreProcs kCore{sizeof(ASCoreProcs), atomFromString, atomGetString, extensionMgrGetHFT,
                        callbackCreate,      pushExceptionFrame, popExceptionFrame};

const AcroSupportProcs kAcroSupport{sizeof(AcroSupportProcs), pathFromPlatformPath, getDefaultFileSys,
                                    fileSysReleasePath};

// This list must stay in AcroViewProcs' member order, like every table here.
const AcroViewProcs kAcroView{sizeof(AcroViewProcs),
                              appGetMenubar,
                              menubarAcquireMenuByName,
                              menubarAcquireMenuItemByName,
                              menubarAddMenu,
                              menuNew,
                              menuAddMenuItem,
                              menuRelease,
                              menuItemNew,
                              menuItemSetExecuteProc,
                              menuItemRemove,
                              menuItemRelease,
                              alertNote,
                              alert,
                              docOpenFromFile,
                              docGetPDDoc,
                              docClose};

const PDModelProcs kPDModel{sizeof(PDModelProcs), docGetNumPages, docAcquirePage, pageRelease, pageGetCropBox};

const PagePDEContentProcs kPagePDEContent{sizeof(PagePDEContentProcs), pageAcquirePDEContent,
                                          pageReleasePDEContent};

const PDFEditReadProcs kPDFEditRead{sizeof(PDFEditReadProcs),
                                    contentGetNumElems,
                                    contentGetElem,
                                    objectGetType,
                                    elementGetBBox,
                                    pathGetPaintOp,
                                    textGetNumRuns,
                                    textGetNumBytes,
                                    textGetText,
                                    textGetTextMatrix,
                                    textGetQuad};

// These tables carry only their size, and the members after it are given no function here.
const CosProcs kCos{sizeof(CosProcs)};
const PDFEditWriteProcs kPDFEditWrite{sizeof(PDFEditWriteProcs)};
const PDSysFontProcs kPDSysFont{sizeof(PDSysFontProcs)};
const PDSWriteProcs kPDSWrite{sizeof(PDSWriteProcs)};
const PDSReadProcs kPDSRead{sizeof(PDSReadProcs)};
const WinProcs kWin{sizeof(WinProcs)};

// Pairs a table's name with its HFT for byName's lookup.
struct NamedTable {
    std::string_view name;
    HFT table;
};

}  // namespace

// The Core table is not in byName's list; it is reached only through this function.
HFT core() { return asHFT(kCore); }

HFT byName(const char* name) {
    // Built once, on the first call, as a function-local static.
    static const NamedTable named[] = {
        {"AcroSupport", asHFT(kAcroSupport)},   {"Cos", asHFT(kCos)},
        {"PDModel", asHFT(kPDModel)},           {"PDFEditWrite", asHFT(kPDFEditWrite)},
        {"PDFEditRead", asHFT(kPDFEditRead)},   {"PDSysFont", asHFT(kPDSysFont)},
        {"PagePDEContent", asHFT(kPagePDEContent)}, {"AcroView", asHFT(kAcroView)},
        {"PDSWrite", asHFT(kPDSWrite)},         {"PDSRead", asHFT(kPDSRead)},
        {"Win", asHFT(kWin)},
    };
    // A linear scan with exact, case-sensitive comparison.
    for (const NamedTable& entry : named)
        if (entry.name == name) return entry.table;
    // An unknown name gives nullptr, and handling a missing table is left to the caller.
    return nullptr;
}

}  // namespace pdfhost::tables
