/*
 * Tests the menu bar model on its own. Menus and items are created loose, placed into menus or
 * into the bar at positions, and moved by adding them again. They are found by name only when
 * reachable from the bar and are printed by describeMenus. Each change that shows in the bar is
 * reported to a listener.
 */
#include "menus.h"

#include <gtest/gtest.h>

namespace pdfhost {
namespace {

// Collects item names, not titles, in menu order.
std::vector<std::string> itemNames(const Menu& menu) {
    std::vector<std::string> names;
    for (const MenuItem* item : menu.items) names.push_back(item->name);
    return names;
}

// Positions at or past the end append, 0 inserts first, a middle index inserts before the item
// already there, and a negative one appends. In the last case a goes in, b goes after it, and c
// goes at 0, giving c, a, b.
TEST(MenuBar, AddsItemsAtPositionsAndAppendsBeyondTheEnd) {
    struct Case {
        const char* what;
        std::vector<int> positions;  // of items a, b, c in turn
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"9999 appends", {9999, 9999, 9999}, {"a", "b", "c"}},
        {"0 puts first", {0, 0, 0}, {"c", "b", "a"}},
        {"a middle position", {9999, 9999, 1}, {"a", "c", "b"}},
        {"the end itself", {0, 1, 2}, {"a", "b", "c"}},
        {"negative appends", {-1, -1, 0}, {"c", "a", "b"}},
    };
    for (const Case& c : cases) {
        MenuBar bar;
        Menu* menu = bar.newMenu("M", "m");
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) bar.addItem(menu, bar.newItem(names[i], names[i], nullptr), c.positions[i]);
        EXPECT_EQ(itemNames(*menu), c.expected) << c.what;
    }
}

// A menu or item lives in one place only, so adding it again takes it out of where it was: first,
// added to the bar twice, ends up only at the end. An item that has been removed can no longer be
// found.
TEST(MenuBar, AddingAgainMovesAndRemovingTakesOut) {
    MenuBar bar;
    Menu* first = bar.newMenu("First", "first");
    Menu* second = bar.newMenu("Second", "second");
    MenuItem* item = bar.newItem("Item", "item", nullptr);
    bar.addItem(first, item, 9999);
    bar.addItem(second, item, 9999);
    EXPECT_TRUE(first->items.empty());
    EXPECT_EQ(itemNames(*second), std::vector<std::string>{"item"});
    bar.addMenu(first, 9999);
    bar.addMenu(second, 9999);
    bar.addMenu(first, 9999);
    EXPECT_EQ(bar.menus(), (std::vector<Menu*>{second, first}));
    bar.removeItem(item);
    EXPECT_TRUE(second->items.empty());
    EXPECT_EQ(bar.findItem("item"), nullptr);
}

// Lookups walk from the bar down through items that have submenus, so a menu not yet in the bar is
// not found, and neither is anything beneath it. describeMenus prints the title and then the name
// in brackets, indenting two spaces per level.
TEST(MenuBar, FindsByNameOnlyWhatTheBarReaches) {
    MenuBar bar;
    Menu* maker = bar.newMenu("Maker", "maker");
    Menu* product = bar.newMenu("Product", "product");
    MenuItem* productItem = bar.newItem("Product", "product-item", product);
    MenuItem* convert = bar.newItem("Convert", "convert", nullptr);
    bar.addItem(product, convert, 9999);
    bar.addItem(maker, productItem, 9999);
    EXPECT_EQ(bar.findMenu("maker"), nullptr) << "not in the bar yet";
    EXPECT_EQ(bar.findItem("convert"), nullptr);

    bar.addMenu(maker, 9999);
    EXPECT_EQ(bar.findMenu("maker"), maker);
    EXPECT_EQ(bar.findMenu("product"), product) << "a submenu is reached through its item";
    EXPECT_EQ(bar.findItem("product-item"), productItem);
    EXPECT_EQ(bar.findItem("convert"), convert);
    EXPECT_EQ(bar.findItem("Convert"), nullptr) << "titles are not names";
    EXPECT_EQ(describeMenus(bar),
              "Maker [maker]\n"
              "  Product [product]\n"
              "    Convert [convert]\n");
}

// Creating menus and items sends no notice. Placing a menu, placing an item, setting a procedure
// and removing an item each notify once, for four in all.
TEST(MenuBar, TellsItsListenerOfEveryChange) {
    MenuBar bar;
    int changes = 0;
    bar.setChangeListener([&] { ++changes; });
    Menu* menu = bar.newMenu("M", "m");
    MenuItem* item = bar.newItem("I", "i", nullptr);
    EXPECT_EQ(changes, 0) << "new menus and items show nowhere yet";
    bar.addMenu(menu, 9999);
    bar.addItem(menu, item, 9999);
    bar.setExecuteProc(item, nullptr, nullptr);
    bar.removeItem(item);
    EXPECT_EQ(changes, 4);
}

}  // namespace
}  // namespace pdfhost
