/*
 * Shared helpers for the plug-in tests: builders of fake runs and elements, an event filter, and
 * the PluginTest fixture. The fixture ties the stub engine's script to the host's event list and
 * checks at teardown that every handle, frame and document was given back.
 */
#include "plugin_fixture.h"

#include "handshake.h"

namespace {
gridwise::stub::StubEngineScript stubScript;
}

// Exported unmangled with default visibility so code loaded at run time can find this one script
// object by name.
extern "C" __attribute__((visibility("default"))) gridwise::stub::StubEngineScript* StubEngineScriptOf() {
    return &stubScript;
}

namespace gridwise::plugin::testing {

StubEngineScript& Script() { return stubScript; }

std::vector<std::string> Only(const std::vector<std::string>& events, const std::vector<std::string>& prefixes) {
    std::vector<std::string> kept;
    for (const auto& event : events)
        for (const auto& prefix : prefixes)
            if (event.starts_with(prefix)) {
                kept.push_back(event);
                // Stops at the first matching prefix, so an event that matches two prefixes is
                // kept once.
                break;
            }
    return kept;
}

FakeRun TextRun(std::string bytes, double left, double top, double right, double bottom, double scale) {
    FakeRun run;
    run.bytes = std::move(bytes);
    // The matrix scales by scale and moves to the left and bottom. The quad's corners come
    // straight from the four edges, so a right edge less than the left gives a mirrored quad.
    run.matrix = {Fixed(scale), 0, 0, Fixed(scale), Fixed(left), Fixed(bottom)};
    run.quad.tl = {Fixed(left), Fixed(top)};
    run.quad.tr = {Fixed(right), Fixed(top)};
    run.quad.bl = {Fixed(left), Fixed(bottom)};
    run.quad.br = {Fixed(right), Fixed(bottom)};
    return run;
}

FakeElement TextElement(std::vector<FakeRun> runs) {
    FakeElement element;
    element.kind = kPDEText;
    element.runs = std::move(runs);
    return element;
}

FakeElement PathElement(double left, double top, double right, double bottom, ASInt32 paint) {
    FakeElement element;
    element.kind = kPDEPath;
    element.box = {Fixed(left), Fixed(top), Fixed(right), Fixed(bottom)};
    element.paint = paint;
    return element;
}

FakeElement OtherElement(int kind) {
    FakeElement element;
    element.kind = kind;
    element.box = {Fixed(10), Fixed(500), Fixed(200), Fixed(300)};
    return element;
}

void PluginTest::SetUp() {
    stubScript = StubEngineScript{};
    // The stub writes its engine calls into the host's list, so one list holds both in call order.
    stubScript.events = &host.events;
}

void PluginTest::LoadPlugin() {
    ASSERT_TRUE(host.Load(&PlugInMain));
    // Set only after the assert passes, so TearDown unloads only a loaded plug-in.
    loaded = true;
    host.events.clear();
}

void PluginTest::TearDown() {
    EXPECT_TRUE(host.FramesBalanced()) << "exception frames left: " << host.FrameDepth();
    EXPECT_EQ(host.OpenDocuments(), 0);
    EXPECT_EQ(host.OutstandingPages(), 0);
    EXPECT_EQ(host.OutstandingContents(), 0);
    EXPECT_EQ(host.OutstandingPaths(), 0);
    EXPECT_EQ(host.OutstandingMenus(), 0);
    EXPECT_EQ(host.callbackErrors, std::vector<std::string>{});
    if (loaded) {
        EXPECT_TRUE(host.Unload());
        // Items are held until unload, so they are counted only after it.
        EXPECT_EQ(host.OutstandingItems(), 0);
    }
    // Detached because the host and its list go away with the fixture while the script stays.
    stubScript.events = nullptr;
}

}  // namespace gridwise::plugin::testing
