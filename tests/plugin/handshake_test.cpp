/*
 * Tests the plug-in's version handshake and start-up: the version it answers, which setup versions
 * it accepts, the order in which it looks up host tables, and the name and callbacks it hands the
 * host. Most tests use the fixture's shared host. Tests that need a host set up differently build
 * their own FakeHost, whose event list then holds only that host's look-ups.
 */
#include "handshake.h"

#include "plugin_fixture.h"

namespace gridwise::plugin::testing {
namespace {

// Events the fake host records, in order, when an accepted setup looks up every table. Each is
// "table " followed by the table name; the refusal test strips that six-character prefix.
const std::vector<std::string> kAllTableLookUps = {
    "table AcroSupport", "table Cos",       "table PDModel",  "table PDFEditWrite",
    "table PDFEditRead", "table PDSysFont", "table PagePDEContent", "table AcroView",
    "table PDSWrite",    "table PDSRead",   "table Win"};

class HandshakeTest : public PluginTest {};

TEST_F(HandshakeTest, AnswersTheSmallerOfTheHostVersionAndTwo) {
    struct Case {
        ASUns32 hostVersion;
        ASUns32 answered;
    };
    // PlugInMain is called directly, with no host. A host above 2.0 (3.0 or 2.1) is answered with
    // 2.0, and a host below it, 1.5, gets its own version back.
    for (const Case& c : {Case{ASVersion(3, 0), ASVersion(2, 0)}, Case{ASVersion(2, 0), ASVersion(2, 0)},
                          Case{ASVersion(2, 1), ASVersion(2, 0)}, Case{ASVersion(1, 5), ASVersion(1, 5)}}) {
        ASUns32 answered = 0;
        PISetupSDKProc setup = nullptr;
        EXPECT_TRUE(PlugInMain(c.hostVersion, &answered, &setup, nullptr));
        EXPECT_EQ(answered, c.answered) << std::hex << c.hostVersion;
        EXPECT_EQ(setup, &PlugInSetup);
    }
}

TEST_F(HandshakeTest, HostOfferingThreeIsServedWithTwo) {
    host.handshakeVersion = ASVersion(3, 0);
    LoadPlugin();
    EXPECT_EQ(host.answeredVersion, HANDSHAKE_VERSION_2_0);
}

TEST_F(HandshakeTest, SetupAcceptsOnlyVersionTwo) {
    struct Case {
        ASUns32 argument;
        ASUns32 inData;
        bool accepted;
    };
    for (const Case& c : {Case{ASVersion(2, 0), ASVersion(2, 0), true}, Case{ASVersion(3, 0), ASVersion(2, 0), false},
                          Case{ASVersion(2, 0), ASVersion(3, 0), false}, Case{ASVersion(1, 0), ASVersion(1, 0), false},
                          Case{ASVersion(2, 1), ASVersion(2, 1), false}}) {
        // Cleared for each case because the fixture's host is shared across the loop.
        host.events.clear();
        PISDKData_V0200 data{c.inData, host.extensionID, host.CoreTable(), nullptr};
        EXPECT_EQ(PlugInSetup(c.argument, &data), c.accepted) << std::hex << c.argument << " " << c.inData;
        EXPECT_EQ(data.handshakeCallback != nullptr, c.accepted);
        // A refused version looks nothing up.
        EXPECT_EQ(host.events, c.accepted ? kAllTableLookUps : std::vector<std::string>{});
    }
}

TEST_F(HandshakeTest, LooksTablesUpInOrderAndStopsAtTheFirstRefused) {
    // For refused = 2 the host refuses PDModel, so the expected events are the first three
    // look-ups (AcroSupport, Cos, PDModel), Load fails and no menu is built.
    for (size_t refused = 0; refused < kAllTableLookUps.size(); ++refused) {
        FakeHost refusingHost;
        const std::string name = kAllTableLookUps[refused].substr(6);
        refusingHost.refusedTables = {name};
        EXPECT_FALSE(refusingHost.Load(&PlugInMain)) << name;
        const std::vector<std::string> expected(kAllTableLookUps.begin(), kAllTableLookUps.begin() + refused + 1);
        EXPECT_EQ(refusingHost.events, expected) << name;
        EXPECT_EQ(refusingHost.MenuTree(), "") << name;
    }
}

TEST_F(HandshakeTest, HandshakeGivesTheNameAndTheFourCallbacksInOrder) {
    LoadPlugin();
    EXPECT_EQ(host.AtomString(host.handshake.extensionName), "ADBE:LV-Gridwise V1.0");
    EXPECT_EQ(host.handshake.exportHFTsCallback, reinterpret_cast<ASCallback>(&PlugInExportHFTs));
    EXPECT_EQ(host.handshake.importReplaceAndRegisterCallback, reinterpret_cast<ASCallback>(&PlugInImportAndReplace));
    EXPECT_EQ(host.handshake.initCallback, reinterpret_cast<ASCallback>(&PlugInInit));
    EXPECT_EQ(host.handshake.unloadCallback, reinterpret_cast<ASCallback>(&PlugInUnload));

    // A direct handshake offering 3.0 is refused and must leave the data it was given unchanged.
    PIHandshakeData_V0200 untouched{};
    EXPECT_FALSE(PlugInHandshake(ASVersion(3, 0), &untouched));
    EXPECT_EQ(untouched.initCallback, nullptr);
}

}  // namespace
}  // namespace gridwise::plugin::testing
