#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ASTypes.h"

namespace pdfhost {

struct Menu;

struct MenuItem {
    std::string title;
    std::string name;
    Menu* submenu = nullptr;
    Menu* parent = nullptr;  // the menu the item was added to, if any
    AVExecuteProc execute = nullptr;
    void* clientData = nullptr;
};

struct Menu {
    std::string title;
    std::string name;
    std::vector<MenuItem*> items;
    bool inMenubar = false;
};

// The menu bar, its menus and their items, keyed by name. The bar owns every
// menu and item made through it until it is destroyed, so a handle that a
// plug-in keeps never dangles; releasing one only ends the plug-in's use.
class MenuBar {
public:
    Menu* newMenu(const std::string& title, const std::string& name);
    MenuItem* newItem(const std::string& title, const std::string& name, Menu* submenu);

    // Positions count from 0; one past the end, beyond it (9999) or below 0
    // appends. Adding what is already there moves it.
    void addMenu(Menu* menu, int position);
    void addItem(Menu* menu, MenuItem* item, int position);
    void removeItem(MenuItem* item);
    void setExecuteProc(MenuItem* item, AVExecuteProc proc, void* clientData);

    // What can be reached from the bar (its menus, their items, submenus).
    Menu* findMenu(const std::string& name) const;
    MenuItem* findItem(const std::string& name) const;
    const std::vector<Menu*>& menus() const { return bar_; }

    // Whether `menu` or `item` was made by this bar (a valid handle).
    bool owns(const Menu* menu) const;
    bool owns(const MenuItem* item) const;

    // Called after every change of what the bar shows.
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

private:
    void notify() const;

    std::vector<std::unique_ptr<Menu>> allMenus_;
    std::vector<std::unique_ptr<MenuItem>> allItems_;
    std::vector<Menu*> bar_;
    std::function<void()> changed_;
};

// Each line "<indent>title [name]" for every menu and item reachable from
// the bar, submenus indented by two spaces.
std::string describeMenus(const MenuBar& bar);

}  // namespace pdfhost
