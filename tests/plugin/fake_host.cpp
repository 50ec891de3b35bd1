/*
 * Fakes the host's function tables so plug-in tests can load a plug-in and record how it calls the
 * host. One FakeHost at a time is current. The static tables in HostTables reach it through
 * Current(), so capture-less lambdas can serve as plain function pointers. The handles given to
 * the plug-in are addresses of the fake's own objects, and each acquire/release pair moves a
 * counter so tests can check balance. events logs calls in order, and callbackErrors collects
 * calls made with unexpected arguments. Documents, pages, elements and runs come from the
 * test-filled documents map, and ASHostException is thrown where a test sets a failure.
 */
#include "fake_host.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gridwise::fakehost {

namespace {
// Points to the newest live FakeHost. Current() dereferences it unchecked, so a FakeHost must
// exist whenever a table entry is called.
FakeHost* current = nullptr;

// A handle is only the object's address, so each handle must be cast back to the same type it was
// made from.
template <typename Handle, typename T>
Handle HandleOf(T* object) {
    return reinterpret_cast<Handle>(object);
}
template <typename T, typename Handle>
T* ObjectOf(Handle handle) {
    return reinterpret_cast<T*>(handle);
}
}  // namespace

ASFixed Fixed(double points) { return static_cast<ASFixed>(std::lround(points * 65536.0)); }

FakeHost& FakeHost::Current() { return *current; }

// The host tables; every function reaches the current host.
struct HostTables {
    using Host = FakeHost;
    static Host& H() { return FakeHost::Current(); }

    // A plug-in must pass back the extensionID it was given at Load. Any other value is logged
    // with the name of the entry.
    static void CheckOwner(ExtensionID owner, const char* where) {
        if (owner != H().extensionID) H().callbackErrors.push_back(std::string(where) + ": wrong extension");
    }
    static void CheckRunSelector(ASUns32 flags, const char* where) {
        if (flags != kPDETextRun) H().callbackErrors.push_back(std::string(where) + ": selector is not 1");
    }
    // runs.at throws std::out_of_range for a bad index instead of reading past the runs.
    static const FakeRun& Run(PDEText text, ASUns32 flags, ASInt32 index, const char* where) {
        CheckRunSelector(flags, where);
        return ObjectOf<FakeElement>(text)->runs.at(static_cast<size_t>(index));
    }
    static FakeHost::PageHandle& Page(PDPage page) { return *ObjectOf<FakeHost::PageHandle>(page); }
    static HFT TableNamed(const std::string& name);

    // Entries follow the field order of ASCoreProcs after its size. None of the lambdas capture
    // anything, since only capture-less lambdas convert to the function pointers the table holds.
    static inline ASCoreProcs core{
        sizeof(ASCoreProcs),
        [](const char* name) { return H().Atom(name); },
        [](ASAtom atom) { return H().AtomString(atom).c_str(); },
        [](ASAtom name, ASUns32 version) -> HFT {
            // Each lookup is logged before the check. A version other than HFT_VERSION_4_0, or a
            // name in refusedTables, gets a null table.
            const std::string& table = H().AtomString(name);
            H().events.push_back("table " + table);
            if (version != HFT_VERSION_4_0 || H().refusedTables.count(table)) return nullptr;
            return TableNamed(table);
        },
        [](ExtensionID extension, void* proc) -> ASCallback {
            // The proc comes back unchanged as the callback once its owner has been checked.
            CheckOwner(extension, "ASCallbackCreate");
            return proc;
        },
        [] { ++H().frameDepth_; },
        [] {
            // Popping more frames than were pushed sets a flag for the test to check, instead of
            // stopping.
            if (--H().frameDepth_ < 0) H().frameUnderflow_ = true;
        },
    };

    static inline AcroSupportProcs acroSupport{
        sizeof(AcroSupportProcs),
        [](void* platformPath) {
            // Path names are heap strings counted in pathRefs_. The release entry below frees them
            // and lowers the count, so a nonzero count after a run shows a path that was never
            // released.
            ++H().pathRefs_;
            return HandleOf<ASPathName>(new std::string(static_cast<const char*>(platformPath)));
        },
        [] { return HandleOf<ASFileSys>(&H()); },
        [](ASFileSys, ASPathName path) {
            // Frees a path made by the entry above. Each path must be released exactly once.
            --H().pathRefs_;
            delete ObjectOf<std::string>(path);
        },
    };

    static inline AcroViewProcs acroView{
        sizeof(AcroViewProcs),
        []() -> AVMenubar { return H().hasMenubar ? HandleOf<AVMenubar>(&H()) : nullptr; },
        [](AVMenubar, const char* name) {
            // The reference count rises only when the menu is found, so a failed lookup needs no
            // release.
            FakeMenu* menu = H().FindMenu(name);
            if (menu != nullptr) ++H().menuRefs_;
            return HandleOf<AVMenu>(menu);
        },
        [](AVMenubar, const char* name) {
            // FindItem only returns items still attached to a menu, so a removed item can no
            // longer be acquired.
            FakeMenuItem* item = H().FindItem(name);
            if (item != nullptr) ++H().itemRefs_;
            return HandleOf<AVMenuItem>(item);
        },
        [](AVMenubar, AVMenu menu, ASInt32 position) {
            // Only appending is accepted; any other position is logged.
            if (position != APPEND_MENU) H().callbackErrors.push_back("AVMenubarAddMenu: position");
            ++H().menubarAdds;
            H().menubar_.push_back(ObjectOf<FakeMenu>(menu));
        },
        [](const char* title, const char* name, ExtensionID owner) {
            CheckOwner(owner, "AVMenuNew");
            ++H().menuRefs_;
            // menus_ owns each menu through a unique_ptr. The menu object never moves when the
            // vector grows, so its handle stays valid for the host's lifetime.
            H().menus_.push_back(std::make_unique<FakeMenu>(FakeMenu{title, name, {}}));
            return HandleOf<AVMenu>(H().menus_.back().get());
        },
        [](AVMenu menu, AVMenuItem item, ASInt32 position) {
            if (position != APPEND_MENUITEM) H().callbackErrors.push_back("AVMenuAddMenuItem: position");
            ObjectOf<FakeMenu>(menu)->items.push_back(ObjectOf<FakeMenuItem>(item));
            ObjectOf<FakeMenuItem>(item)->parent = ObjectOf<FakeMenu>(menu);
        },
        [](AVMenu) { --H().menuRefs_; },
        [](const char* title, const char* name, AVMenu submenu, ASBool longMenusOnly, char shortcut,
           AVFlagBits16 flags, AVIcon icon, ExtensionID owner) {
            CheckOwner(owner, "AVMenuItemNew");
            // Every option other than the defaults counts as an error for this item.
            if (longMenusOnly || shortcut != NO_SHORTCUT || flags != 0 || icon != nullptr)
                H().callbackErrors.push_back(std::string("AVMenuItemNew: options of ") + name);
            ++H().itemRefs_;
            H().items_.push_back(std::make_unique<FakeMenuItem>(FakeMenuItem{title, name, ObjectOf<FakeMenu>(submenu)}));
            return HandleOf<AVMenuItem>(H().items_.back().get());
        },
        [](AVMenuItem item, ASCallback proc, void* clientData) {
            // The stored command is later run by Click, which always passes null client data.
            if (clientData != nullptr) H().callbackErrors.push_back("AVMenuItemSetExecuteProc: client data");
            ObjectOf<FakeMenuItem>(item)->command = reinterpret_cast<AVExecuteProc>(proc);
        },
        [](AVMenuItem handle) {
            // Detaches the item from its menu. A second removal does nothing, because parent is
            // then null.
            FakeMenuItem* item = ObjectOf<FakeMenuItem>(handle);
            if (item->parent == nullptr) return;
            std::erase(item->parent->items, item);
            item->parent = nullptr;
        },
        [](AVMenuItem) { --H().itemRefs_; },
        [](const char* message) {
            // Notes are logged as "note ...", and AVAlert calls as "alert ...", so tests can tell
            // the two kinds apart.
            H().alerts.push_back(message);
            H().events.push_back(std::string("note ") + message);
        },
        [](ASInt32 icon, const char* message, const char* button1, const char* button2, const char* button3,
           ASBool beep) -> ASInt32 {
            // Only a note icon with a single "OK" button and no beep is accepted. The answer is
            // always 1.
            if (icon != ALERT_NOTE || std::strcmp(button1, "OK") != 0 || button2 != nullptr || button3 != nullptr ||
                beep)
                H().callbackErrors.push_back(std::string("AVAlert: options of ") + message);
            H().alerts.push_back(message);
            H().events.push_back(std::string("alert ") + message);
            return 1;
        },
        [](ASPathName pathName, ASFileSys, const char* tempTitle) {
            // The path is copied before the lookup. An unknown path throws ASHostException with
            // "cannot open PATH: no such file", the text the batch tests expect in the alert.
            const std::string path = *ObjectOf<std::string>(pathName);
            if (tempTitle != nullptr) H().callbackErrors.push_back("AVDocOpenFromFile: temporary title");
            auto document = H().documents.find(path);
            if (document == H().documents.end())
                throw ASHostException(kASErrFileOpen, "cannot open " + path + ": no such file");
            H().events.push_back("open " + path);
            // open_ owns each open document, and both its AVDoc and its PDDoc handles are the
            // OpenDoc's address.
            H().open_.push_back(std::make_unique<FakeHost::OpenDoc>(FakeHost::OpenDoc{path, &document->second}));
            return HandleOf<AVDoc>(H().open_.back().get());
        },
        [](AVDoc doc) { return HandleOf<PDDoc>(ObjectOf<FakeHost::OpenDoc>(doc)); },
        [](AVDoc doc, ASBool noSave) -> ASBool {
            // Closing without noSave is logged with "asking to save". Erasing the OpenDoc makes
            // both of its handles invalid.
            auto* open = ObjectOf<FakeHost::OpenDoc>(doc);
            H().events.push_back("close " + open->path + (noSave ? "" : " asking to save"));
            std::erase_if(H().open_, [open](const auto& o) { return o.get() == open; });
            return true;
        },
    };

    static inline PDModelProcs pdModel{
        sizeof(PDModelProcs),
        [](PDDoc doc) { return static_cast<ASInt32>(ObjectOf<FakeHost::OpenDoc>(doc)->document->pages.size()); },
        [](PDDoc doc, ASInt32 index) {
            // An acquire failure is thrown before counting or logging, so the caller owes no
            // release. The message numbers pages from 1.
            FakePage& page = ObjectOf<FakeHost::OpenDoc>(doc)->document->pages.at(static_cast<size_t>(index));
            if (page.failure == PageFailure::kAcquirePage)
                throw ASHostException(kASErrBadPage, "page " + std::to_string(index + 1) + " cannot be read");
            ++H().pageRefs_;
            H().events.push_back("acquire page " + std::to_string(index));
            // A fresh PageHandle is made for each acquire and deleted by the release entry.
            return HandleOf<PDPage>(new FakeHost::PageHandle{&page, index});
        },
        [](PDPage page) {
            // Lowers the count, logs the page index and frees the handle, which must not be used
            // after this.
            --H().pageRefs_;
            H().events.push_back("release page " + std::to_string(Page(page).index));
            delete &Page(page);
        },
        [](PDPage page, ASFixedRect* box) { *box = Page(page).page->box; },
    };

    static inline PagePDEContentProcs pagePDEContent{
        sizeof(PagePDEContentProcs),
        [](PDPage page, ExtensionID owner) {
            CheckOwner(owner, "PDPageAcquirePDEContent");
            // Like the page failure, this is thrown before the content is counted.
            if (Page(page).page->failure == PageFailure::kAcquireContent)
                throw ASHostException(kASErrBadPage, "content of page " + std::to_string(Page(page).index + 1) +
                                                         " cannot be read");
            ++H().contentRefs_;
            H().events.push_back("acquire content " + std::to_string(Page(page).index));
            // The content handle is the FakePage itself, so the element entries below read
            // straight from it.
            return HandleOf<PDEContent>(Page(page).page);
        },
        [](PDPage page, ExtensionID owner) -> ASInt32 {
            CheckOwner(owner, "PDPageReleasePDEContent");
            --H().contentRefs_;
            H().events.push_back("release content " + std::to_string(Page(page).index));
            return 0;
        },
    };

    static inline PDFEditReadProcs pdfEditRead{
        sizeof(PDFEditReadProcs),
        [](PDEContent content) { return static_cast<ASInt32>(ObjectOf<FakePage>(content)->elements.size()); },
        [](PDEContent content, ASInt32 index) {
            FakePage* page = ObjectOf<FakePage>(content);
            // Only the chosen index throws. Elements before it have already been read, which is
            // why the batch test sees records made before the failure.
            if (page->failure == PageFailure::kElement && index == page->failingElement)
                throw ASHostException(kASErrGeneral, "element " + std::to_string(index) + " cannot be read");
            return HandleOf<PDEElement>(&page->elements.at(static_cast<size_t>(index)));
        },
        [](PDEObject object) -> ASInt32 { return ObjectOf<FakeElement>(object)->kind; },
        [](PDEElement element, ASFixedRect* box) { *box = ObjectOf<FakeElement>(element)->box; },
        [](PDEPath path) { return ObjectOf<FakeElement>(path)->paint; },
        [](PDEText text) { return static_cast<ASInt32>(ObjectOf<FakeElement>(text)->runs.size()); },
        [](PDEText text, ASUns32 flags, ASInt32 index) {
            return static_cast<ASInt32>(Run(text, flags, index, "PDETextGetNumBytes").bytes.size());
        },
        [](PDEText text, ASUns32 flags, ASInt32 index, ASUns8* buffer) {
            // The caller must pass a buffer at least as long as the byte count from
            // PDETextGetNumBytes, because exactly that many bytes are copied and no terminator is
            // added.
            const std::string& bytes = Run(text, flags, index, "PDETextGetText").bytes;
            std::memcpy(buffer, bytes.data(), bytes.size());
            return static_cast<ASInt32>(bytes.size());
        },
        [](PDEText text, ASUns32 flags, ASInt32 index, ASFixedMatrix* matrix) {
            *matrix = Run(text, flags, index, "PDETextGetTextMatrix").matrix;
        },
        [](PDEText text, ASUns32 flags, ASInt32 index, ASFixedQuad* quad) {
            *quad = Run(text, flags, index, "PDETextGetQuad").quad;
        },
    };

    // These tables carry only their size. Their other entries are value-initialized, so they stay
    // null while TableNamed can still hand the tables out by name.
    static inline CosProcs cos{sizeof(CosProcs)};
    static inline PDFEditWriteProcs pdfEditWrite{sizeof(PDFEditWriteProcs)};
    static inline PDSysFontProcs pdSysFont{sizeof(PDSysFontProcs)};
    static inline PDSWriteProcs pdsWrite{sizeof(PDSWriteProcs)};
    static inline PDSReadProcs pdsRead{sizeof(PDSReadProcs)};
    static inline WinProcs win{sizeof(WinProcs)};

};

HFT HostTables::TableNamed(const std::string& name) {
    // An unknown name gives null, just as a refused table does.
    const std::map<std::string, void*> tables{
        {"AcroSupport", &acroSupport}, {"Cos", &cos},
        {"PDModel", &pdModel},         {"PDFEditWrite", &pdfEditWrite},
        {"PDFEditRead", &pdfEditRead}, {"PDSysFont", &pdSysFont},
        {"PagePDEContent", &pagePDEContent}, {"AcroView", &acroView},
        {"PDSWrite", &pdsWrite},       {"PDSRead", &pdsRead},
        {"Win", &win}};
    auto table = tables.find(name);
    return table == tables.end() ? nullptr : static_cast<HFT>(table->second);
}

// Each new host remembers the previous current one and restores it when destroyed. Nested hosts
// must therefore end in reverse order of creation.
FakeHost::FakeHost() : previous_(current) { current = this; }

FakeHost::~FakeHost() { current = previous_; }

// Atoms are 1-based positions in atoms_, so 0 never names an atom and equal texts share one atom.
// For example, "PDModel" then "Cos" get 1 and 2, and "PDModel" again gets 1.
ASAtom FakeHost::Atom(const char* text) {
    auto found = std::find(atoms_.begin(), atoms_.end(), text);
    if (found == atoms_.end()) found = atoms_.insert(atoms_.end(), text);
    return static_cast<ASAtom>(found - atoms_.begin() + 1);
}

FakeMenu* FakeHost::FindMenu(const std::string& name) {
    for (const auto& menu : menus_)
        if (menu->name == name) return menu.get();
    return nullptr;
}

// Items removed from their menu are skipped, so a name only finds an item that is attached to a
// menu.
FakeMenuItem* FakeHost::FindItem(const std::string& name) {
    for (const auto& item : items_)
        if (item->name == name && item->parent != nullptr) return item.get();
    return nullptr;
}

// Adds a menu holding one About item, already parented and on the menubar. The item's reference
// count is not raised, so the plug-in can acquire and release it like any other.
void FakeHost::AddMakerMenuWithAbout() {
    menus_.push_back(std::make_unique<FakeMenu>(FakeMenu{"Larkvale", "ADBE:ZORAVI", {}}));
    items_.push_back(std::make_unique<FakeMenuItem>(FakeMenuItem{"About", "ADBE:LVABOUT"}));
    menus_.back()->items.push_back(items_.back().get());
    items_.back()->parent = menus_.back().get();
    menubar_.push_back(menus_.back().get());
}

// Steps run in order and stop at the first one that fails. main receives handshakeVersion and
// fills in answeredVersion and the setup proc.
bool FakeHost::Load(PlugInMainProc main) {
    PISetupSDKProc setup = nullptr;
    if (!main(handshakeVersion, &answeredVersion, &setup, nullptr)) return false;
    // Setup receives the extension ID that CheckOwner later expects, together with the core table.
    PISDKData_V0200 data{answeredVersion, extensionID, CoreTable(), nullptr};
    if (!setup(answeredVersion, &data)) return false;
    // The size is set before the handshake call fills in the callbacks.
    handshake.size = sizeof handshake;
    if (!reinterpret_cast<PIHandshakeProc>(data.handshakeCallback)(answeredVersion, &handshake)) return false;
    // Because of &&, init is not called when exporting or importing fails.
    return reinterpret_cast<PIExportHFTsProc>(handshake.exportHFTsCallback)() &&
           reinterpret_cast<PIImportReplaceAndRegisterProc>(handshake.importReplaceAndRegisterCallback)() &&
           reinterpret_cast<PIInitProc>(handshake.initCallback)();
}

// Uses the unload callback taken from the handshake, so Load must have got through the handshake
// first.
bool FakeHost::Unload() { return reinterpret_cast<PIUnloadProc>(handshake.unloadCallback)(); }

HFT FakeHost::CoreTable() const { return HandleOf<HFT>(&HostTables::core); }

// Opens a document directly, without the AcroView entry and without logging. documents.at throws
// std::out_of_range for an unknown path.
PDDoc FakeHost::OpenDocument(const std::string& path) {
    open_.push_back(std::make_unique<OpenDoc>(OpenDoc{path, &documents.at(path)}));
    return HandleOf<PDDoc>(open_.back().get());
}

void FakeHost::CloseDocument(PDDoc doc) {
    std::erase_if(open_, [doc](const auto& o) { return HandleOf<PDDoc>(o.get()) == doc; });
}

// The item must still be attached and have a command. Otherwise the click is logged as an error
// and nothing runs.
void FakeHost::Click(const std::string& name) {
    FakeMenuItem* item = FindItem(name);
    if (item == nullptr || item->command == nullptr) {
        callbackErrors.push_back("no command for " + name);
        return;
    }
    item->command(nullptr);
}

// Nests submenus inside brackets. A menu "File" with "Open" and a submenu "Export" holding "PDF"
// gives File[Open Export[PDF]].
void FakeHost::AddMenuText(const std::string& title, const FakeMenu& menu, std::string& out) const {
    out += title + "[";
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const FakeMenuItem& item = *menu.items[i];
        if (i > 0) out += " ";
        if (item.submenu != nullptr)
            AddMenuText(item.title, *item.submenu, out);
        else
            out += item.title;
    }
    out += "]";
}

// Menubar menus appear in the order they were added, separated by blanks.
std::string FakeHost::MenuTree() const {
    std::string out;
    for (const FakeMenu* menu : menubar_) {
        if (!out.empty()) out += " ";
        AddMenuText(menu->title, *menu, out);
    }
    return out;
}

}  // namespace gridwise::fakehost
