// The plug-in file itself, as the host loads it.
#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <memory>

#include "plugin_fixture.h"

namespace gridwise::plugin::testing {
namespace {

// Runs nm on the file and answers its defined dynamic symbols, one per line, or a marker text when
// the pipe cannot start. The unique_ptr closes the pipe with pclose.
std::string DefinedDynamicSymbols(const std::string& file) {
    const std::string command = "nm -D --defined-only --format=just-symbols '" + file + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return "nm did not run";
    std::string symbols;
    std::array<char, 256> line{};
    while (std::fgets(line.data(), line.size(), pipe.get()) != nullptr) symbols += line.data();
    return symbols;
}

TEST(PluginFileTest, ExportsOnlyPlugInMain) {
    EXPECT_EQ(DefinedDynamicSymbols(PLUGIN_FILE), "PlugInMain\n");
}

TEST(PluginFileTest, LoadsIntoAHostAndBuildsItsMenus) {
    // RTLD_NOW resolves every symbol at open, so an unresolved symbol fails here rather than at a
    // later call.
    void* module = dlopen(PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto* main = reinterpret_cast<PlugInMainProc>(dlsym(module, PI_MAIN_NAME));
    ASSERT_NE(main, nullptr);
    {
        // The host lives in its own scope so it is destroyed before dlclose unmaps the code that
        // its menu items' commands point into.
        FakeHost host;
        host.AddMakerMenuWithAbout();
        ASSERT_TRUE(host.Load(main));
        EXPECT_EQ(host.MenuTree(), "Larkvale[About LV-Gridwise V1.0[Batch Convert]]");
        EXPECT_TRUE(host.Unload());
        EXPECT_EQ(host.MenuTree(), "Larkvale[About]");
        EXPECT_EQ(host.OutstandingItems(), 0);
    }
    dlclose(module);
}

}  // namespace
}  // namespace gridwise::plugin::testing
