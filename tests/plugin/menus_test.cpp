/*
 * Tests what the plug-in adds to the host's menus at init and takes away at unload, and what its
 * two menu items do when clicked.
 */
#include "menus.h"

#include <regex>

#include "handshake.h"
#include "plugin_fixture.h"

namespace gridwise::plugin::testing {
namespace {

class MenusTest : public PluginTest {};

TEST_F(MenusTest, BuildsOnlyWhatTheHostLacksAndRemovesWhatItBuilt) {
    struct Case {
        const char* host;
        bool makerMenuWithAbout;
        bool hasMenubar;
        const char* afterInit;
        int menubarAdds;
        int itemsHeld;  // items the plug-in created and keeps until unload
        const char* afterUnload;
    };
    // On a fresh host the plug-in adds the maker's menu itself (one menu-bar add) and holds three
    // items: its submenu item, Batch Convert and About. After unload that menu stays, empty. When
    // About is already present, the plug-in adds only its submenu after it and holds two items.
    const Case cases[] = {
        {"fresh host", false, true, "Larkvale[LV-Gridwise V1.0[Batch Convert] About]", 1, 3, "Larkvale[]"},
        {"maker's menu and About present", true, true, "Larkvale[About LV-Gridwise V1.0[Batch Convert]]", 0, 2,
         "Larkvale[About]"},
        {"no menu bar", false, false, "", 0, 0, ""},
    };
    for (const Case& c : cases) {
        FakeHost caseHost;
        caseHost.hasMenubar = c.hasMenubar;
        if (c.makerMenuWithAbout) caseHost.AddMakerMenuWithAbout();
        ASSERT_TRUE(caseHost.Load(&PlugInMain)) << c.host;
        EXPECT_EQ(caseHost.MenuTree(), c.afterInit) << c.host;
        EXPECT_EQ(caseHost.menubarAdds, c.menubarAdds) << c.host;
        // Menu handles are released during init; only item handles stay held.
        EXPECT_EQ(caseHost.OutstandingMenus(), 0) << c.host;
        EXPECT_EQ(caseHost.OutstandingItems(), c.itemsHeld) << c.host;
        EXPECT_EQ(caseHost.callbackErrors, std::vector<std::string>{}) << c.host;

        EXPECT_TRUE(caseHost.Unload()) << c.host;
        EXPECT_EQ(caseHost.MenuTree(), c.afterUnload) << c.host;
        EXPECT_EQ(caseHost.OutstandingItems(), 0) << c.host;
    }
}

TEST_F(MenusTest, AboutShowsTheMakersFourTexts) {
    LoadPlugin();
    host.Click(kAboutItemName);
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0], AboutText());
    const std::regex layout(
        "Copyright \\(C\\) 2026 Larkvale\\. All rights reserved\\.\n\n"
        "https://www\\.example\\.com/[^\n]*\n"
        "Support: [a-z]+@example\\.com\n\n"
        "Larkvale [^\n]+");
    EXPECT_TRUE(std::regex_match(host.alerts[0], layout)) << host.alerts[0];
}

TEST_F(MenusTest, BatchConvertItemRunsTheCommand) {
    LoadPlugin();
    // The test program's folder holds no engine, and neither does the
    // ordinary library search.
    host.Click(kBatchItemName);
    // LoadPlugin cleared the events, so the click's single note is all that was recorded.
    EXPECT_EQ(host.events, std::vector<std::string>{"note dll not found!"});
}

}  // namespace
}  // namespace gridwise::plugin::testing
