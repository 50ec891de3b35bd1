// A scripted host for the plug-in's unit tests: it implements the host
// tables over a small model of menus and documents, records what the
// plug-in does with them, and raises host exceptions where a test asks.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PIHeaders.h"

namespace gridwise::fakehost {

// Converts points to the host's 16.16 fixed values.
ASFixed Fixed(double points);

struct FakeRun {
    std::string bytes;
    ASFixedMatrix matrix{};
    ASFixedQuad quad{};
};

struct FakeElement {
    int kind = kPDEPath;
    ASFixedRect box{};
    ASInt32 paint = kPDEStroke;
    std::vector<FakeRun> runs;
};

// Where reading a page raises a host exception.
enum class PageFailure { kNone, kAcquirePage, kAcquireContent, kElement };

struct FakePage {
    ASFixedRect box{Fixed(0), Fixed(792), Fixed(612), Fixed(0)};
    std::vector<FakeElement> elements;
    PageFailure failure = PageFailure::kNone;
    int failingElement = 0;  // for PageFailure::kElement
};

struct FakeDocument {
    std::vector<FakePage> pages;
};

struct FakeMenuItem;

struct FakeMenu {
    std::string title;
    std::string name;
    std::vector<FakeMenuItem*> items;
};

struct FakeMenuItem {
    std::string title;
    std::string name;
    FakeMenu* submenu = nullptr;
    FakeMenu* parent = nullptr;
    AVExecuteProc command = nullptr;
};

class FakeHost {
public:
    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // --- What the host offers.
    ASUns32 handshakeVersion = HANDSHAKE_VERSION_2_0;
    std::set<std::string> refusedTables;
    bool hasMenubar = true;
    // Documents by path; a path not listed cannot be opened.
    std::map<std::string, FakeDocument> documents;

    // Adds the maker's menu, holding an About item, as another plug-in of
    // the maker would have left it.
    void AddMakerMenuWithAbout();

    // Runs the handshake and the export, import and init callbacks through
    // `main`, as the host does at start-up. Answers false where the
    // plug-in refused.
    bool Load(PlugInMainProc main);
    // Calls the unload callback.
    bool Unload();
    // The core table the host hands over in the handshake.
    HFT CoreTable() const;
    // Opens a listed document without a window, for walking its pages
    // directly; CloseDocument closes it.
    PDDoc OpenDocument(const std::string& path);
    void CloseDocument(PDDoc doc);
    // Runs the command of the menu item named `name`.
    void Click(const std::string& name);

    // --- What the plug-in did.
    // Host events in order: opens, closes, alerts, page and content
    // acquisitions and releases, table look-ups. Shared with the stub engine
    // when a test hands it the same list.
    std::vector<std::string> events;
    std::vector<std::string> alerts;  // every alert's text, in order
    ASUns32 answeredVersion = 0;
    PIHandshakeData_V0200 handshake{};
    ExtensionID extensionID = reinterpret_cast<ExtensionID>(0x5e7);
    std::vector<std::string> callbackErrors;  // misuse the host noticed
    int menubarAdds = 0;

    // The menu bar as text: each menu as Title[item item ...], an item with
    // a submenu as Title[...] in its place.
    std::string MenuTree() const;
    // Acquired or created handles not released yet.
    int OutstandingMenus() const { return menuRefs_; }
    int OutstandingItems() const { return itemRefs_; }
    int OutstandingPages() const { return pageRefs_; }
    int OutstandingContents() const { return contentRefs_; }
    int OutstandingPaths() const { return pathRefs_; }
    int OpenDocuments() const { return static_cast<int>(open_.size()); }
    int FrameDepth() const { return frameDepth_; }
    bool FramesBalanced() const { return frameDepth_ == 0 && !frameUnderflow_; }

    const std::string& AtomString(ASAtom atom) const { return atoms_.at(atom - 1); }

    // Host state the table functions reach.
    static FakeHost& Current();

private:
    friend struct HostTables;
    struct OpenDoc {
        std::string path;
        FakeDocument* document;
    };
    struct PageHandle {
        FakePage* page;
        int index;
    };

    ASAtom Atom(const char* text);
    FakeMenu* FindMenu(const std::string& name);
    FakeMenuItem* FindItem(const std::string& name);
    void AddMenuText(const std::string& title, const FakeMenu& menu, std::string& out) const;

    FakeHost* previous_;  // the host current before this one
    std::vector<std::string> atoms_;
    std::vector<std::unique_ptr<FakeMenu>> menus_;
    std::vector<std::unique_ptr<FakeMenuItem>> items_;
    std::vector<FakeMenu*> menubar_;
    std::vector<std::unique_ptr<OpenDoc>> open_;
    int menuRefs_ = 0;
    int itemRefs_ = 0;
    int pageRefs_ = 0;
    int contentRefs_ = 0;
    int pathRefs_ = 0;
    int frameDepth_ = 0;
    bool frameUnderflow_ = false;
};

}  // namespace gridwise::fakehost
