/*
 * Keeps menus and items in owning vectors and links them by raw pointers. bar_ lists the menus
 * shown, each Menu lists its items, and an item may point to a submenu. Every change calls
 * notify() so the listener can redraw. findMenu and findItem walk depth-first through visitMenus
 * with one generic lambda.
 */
#include "menus.h"

#include <algorithm>
#include <type_traits>

namespace pdfhost {
namespace {

template <typename T>
void insertAt(std::vector<T*>& list, T* value, int position) {
    // Removing first makes re-adding a move, and positions count in the list after removal. For
    // example, [a,b,c] with a at 1 becomes [b,c], then [b,a,c].
    std::erase(list, value);
    // A position equal to the size, beyond it or negative appends.
    if (position < 0 || position >= static_cast<int>(list.size())) {
        list.push_back(value);
    } else {
        list.insert(list.begin() + position, value);
    }
}

// Depth-first over the menus reachable from `menus`; stops at the first
// visitor call that answers true.
template <typename Visit>
bool visitMenus(const std::vector<Menu*>& menus, Visit&& visit) {
    for (Menu* menu : menus) {
        if (visit(menu)) return true;
        for (MenuItem* item : menu->items) {
            if (visit(item)) return true;
            // A submenu is searched right after the item that holds it.
            if (item->submenu && visitMenus(std::vector<Menu*>{item->submenu}, visit)) return true;
        }
    }
    return false;
}

void describeMenu(const Menu& menu, const std::string& indent, std::string& out) {
    out += indent + menu.title + " [" + menu.name + "]\n";
    for (const MenuItem* item : menu.items) {
        if (item->submenu) {
            // An item with a submenu is printed as that submenu's title and name, not as its own.
            describeMenu(*item->submenu, indent + "  ", out);
        } else {
            out += indent + "  " + item->title + " [" + item->name + "]\n";
        }
    }
}

}  // namespace

Menu* MenuBar::newMenu(const std::string& title, const std::string& name) {
    allMenus_.push_back(std::make_unique<Menu>(Menu{title, name, {}, false}));
    return allMenus_.back().get();
}

MenuItem* MenuBar::newItem(const std::string& title, const std::string& name, Menu* submenu) {
    allItems_.push_back(std::make_unique<MenuItem>(MenuItem{title, name, submenu}));
    return allItems_.back().get();
}

void MenuBar::addMenu(Menu* menu, int position) {
    insertAt(bar_, menu, position);
    menu->inMenubar = true;
    notify();
}

void MenuBar::addItem(Menu* menu, MenuItem* item, int position) {
    // An item added to another menu leaves its old parent. Re-adding it to the same menu is
    // handled by insertAt's erase.
    if (item->parent && item->parent != menu) std::erase(item->parent->items, item);
    insertAt(menu->items, item, position);
    item->parent = menu;
    notify();
}

void MenuBar::removeItem(MenuItem* item) {
    if (!item->parent) return;
    std::erase(item->parent->items, item);
    item->parent = nullptr;
    notify();
}

void MenuBar::setExecuteProc(MenuItem* item, AVExecuteProc proc, void* clientData) {
    item->execute = proc;
    item->clientData = clientData;
    notify();
}

Menu* MenuBar::findMenu(const std::string& name) const {
    Menu* found = nullptr;
    // The generic lambda is called with both Menu* and MenuItem*; if constexpr checks only the
    // wanted type. Returning true stops the walk, so the first match in depth-first order wins.
    visitMenus(bar_, [&](auto* node) {
        if constexpr (std::is_same_v<decltype(node), Menu*>) {
            if (node->name == name) found = node;
        }
        return found != nullptr;
    });
    return found;
}

MenuItem* MenuBar::findItem(const std::string& name) const {
    MenuItem* found = nullptr;
    visitMenus(bar_, [&](auto* node) {
        if constexpr (std::is_same_v<decltype(node), MenuItem*>) {
            if (node->name == name) found = node;
        }
        return found != nullptr;
    });
    return found;
}

bool MenuBar::owns(const Menu* menu) const {
    // Linear scan over every menu the bar has made.
    return std::any_of(allMenus_.begin(), allMenus_.end(),
                       [&](const auto& owned) { return owned.get() == menu; });
}

bool MenuBar::owns(const MenuItem* item) const {
    return std::any_of(allItems_.begin(), allItems_.end(),
                       [&](const auto& owned) { return owned.get() == item; });
}

void MenuBar::notify() const {
    if (changed_) changed_();
}

std::string describeMenus(const MenuBar& bar) {
    std::string out;
    for (const Menu* menu : bar.menus()) describeMenu(*menu, "", out);
    return out;
}

}  // namespace pdfhost
