/*
 * Builds and tears down the plug-in's menu entries. InstallMenus finds or creates the maker menu
 * and the product submenu, adds each command only when no item of that name exists yet, and
 * records each item it creates in createdItems. RemoveMenus undoes exactly those items in reverse,
 * leaving alone anything another plug-in made.
 */
#include "menus.h"

#include <cstdio>
#include <string>
#include <vector>

namespace gridwise::plugin {

namespace {

// Items this plug-in created, in creation order.
std::vector<AVMenuItem> createdItems;

AVMenuItem NewItem(const char* title, const char* name, AVMenu submenu) {
    AVMenuItem item = AVMenuItemNew(title, name, submenu, false, NO_SHORTCUT, 0, nullptr, gExtensionID);
    createdItems.push_back(item);
    return item;
}

// Appends a command item to `menu` unless the menu bar already holds an item
// of that name (another of the maker's plug-ins may have added it).
void AddCommandUnlessPresent(AVMenubar menubar, AVMenu menu, const char* title, const char* name,
                             AVExecuteProc command) {
    // The acquired item is released at once: only its presence matters, and the command stays with
    // whoever added it.
    if (AVMenuItem existing = AVMenubarAcquireMenuItemByName(menubar, name)) {
        AVMenuItemRelease(existing);
        return;
    }
    AVMenuItem item = NewItem(title, name, nullptr);
    // The command receives null client data.
    AVMenuItemSetExecuteProc(item, ASCallbackCreate(gExtensionID, reinterpret_cast<void*>(command)), nullptr);
    AVMenuAddMenuItem(menu, item, APPEND_MENUITEM);
}

}  // namespace

void InstallMenus(AVExecuteProc batchConvert, AVExecuteProc showAbout) {
    const AVMenubar menubar = AVAppGetMenubar();
    // Without a menu bar nothing is created, so RemoveMenus has nothing to undo.
    if (menubar == nullptr) return;

    AVMenu makerMenu = AVMenubarAcquireMenuByName(menubar, kMakerMenuName);
    const bool makerMenuIsNew = makerMenu == nullptr;
    if (makerMenuIsNew) makerMenu = AVMenuNew(kMakerMenuTitle, kMakerMenuName, gExtensionID);

    AVMenu productMenu = AVMenubarAcquireMenuByName(menubar, kProductMenuName);
    // An existing product menu is reused as it is; a new one needs an item in the maker menu to
    // carry it as a submenu, and that item is recorded.
    if (productMenu == nullptr) {
        productMenu = AVMenuNew(kProductMenuTitle, kProductMenuName, gExtensionID);
        AVMenuAddMenuItem(makerMenu, NewItem(kProductMenuTitle, kProductMenuName, productMenu), APPEND_MENUITEM);
    }

    AddCommandUnlessPresent(menubar, productMenu, kBatchItemTitle, kBatchItemName, batchConvert);
    AddCommandUnlessPresent(menubar, makerMenu, kAboutItemTitle, kAboutItemName, showAbout);

    // A new maker menu joins the bar only now, once it holds its items; an existing one is already
    // there.
    if (makerMenuIsNew) AVMenubarAddMenu(menubar, makerMenu, APPEND_MENU);
    // Drops this function's reference to each menu, whether acquired or newly made.
    AVMenuRelease(makerMenu);
    AVMenuRelease(productMenu);
}

void RemoveMenus() {
    // Last created first, so that a submenu's own items go before the item
    // that carries it.
    for (auto item = createdItems.rbegin(); item != createdItems.rend(); ++item) {
        AVMenuItemRemove(*item);
        AVMenuItemRelease(*item);
    }
    createdItems.clear();
}

std::string AboutText() {
    static constexpr const char* kRights = "Copyright (C) 2026 Larkvale. All rights reserved.";
    static constexpr const char* kWebAddress = "https://www.example.com/larkvale/";
    static constexpr const char* kSupport = "Support: support@example.com";
    static constexpr const char* kTools =
        "Larkvale makes conversion tools that turn the tables and the text of PDF documents "
        "into delimited text files, ready for spreadsheets and databases.";
    char text[2000];
    // Puts a blank line after the notice and another before the closing sentence; snprintf cuts
    // anything past 1999 characters.
    std::snprintf(text, sizeof text, "%s\n\n%s\n%s\n\n%s", kRights, kWebAddress, kSupport, kTools);
    return text;
}

void ShowAbout() { AVAlertNote(AboutText().c_str()); }

}  // namespace gridwise::plugin
