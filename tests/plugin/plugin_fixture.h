// The set-up every plug-in test shares: a scripted host, the stub engine's
// script, and checks that each test leaves the host as it found it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "stub_engine.h"

namespace gridwise::plugin::testing {

using fakehost::FakeDocument;
using fakehost::FakeElement;
using fakehost::FakeHost;
using fakehost::FakePage;
using fakehost::FakeRun;
using fakehost::Fixed;
using fakehost::PageFailure;
using stub::StubEngineScript;

// Folders that hold a stub libgridwisedll.so: the whole one, and one that
// lacks SaveImage.
inline const std::string kStubEngineFolder = STUB_ENGINE_DIR;
inline const std::string kPartialStubEngineFolder = PARTIAL_STUB_ENGINE_DIR;

StubEngineScript& Script();

// The lines of `events` that start with one of `prefixes`, in order.
std::vector<std::string> Only(const std::vector<std::string>& events, const std::vector<std::string>& prefixes);

// A text run whose quadrilateral has the given corners (points).
FakeRun TextRun(std::string bytes, double left, double top, double right, double bottom, double scale = 12);
FakeElement TextElement(std::vector<FakeRun> runs);
FakeElement PathElement(double left, double top, double right, double bottom, ASInt32 paint = kPDEStroke);
FakeElement OtherElement(int kind);

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the host's start-up with the plug-in; fails the test if refused.
    void LoadPlugin();

    FakeHost host;
    bool loaded = false;
};

}  // namespace gridwise::plugin::testing
