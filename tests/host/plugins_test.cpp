/*
 * Tests how the host offers its function tables and loads plug-in libraries. Tables are looked up
 * by name and version through the core table, as a plug-in would. Loading a folder runs the
 * export, import and init phases across all plug-ins in turn and writes each refusal to an error
 * stream with the library's path and reason. The accepted plug-ins are unloaded in reverse order
 * when the PlugIns object goes. Alerts raised by plug-ins are recorded so that their order can be
 * checked.
 */
#include "plugins.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ASExcept.h"
#include "ASHFTs.h"
#include "host.h"
#include "recording_alerts.h"
#include "test_folders.h"

namespace pdfhost {
namespace {

using testing::plugInFolder;
using testing::RecordingAlerts;
using testing::TempFolder;

// An opener that fails for every path; these tests open no documents.
std::unique_ptr<Document> noDocuments(const std::string& path) { throw ContentError("no documents: " + path); }

// Looks a table up the way a plug-in does: through the core table.
HFT lookUp(Host& host, const char* name, ASUns32 version) {
    const auto* core = reinterpret_cast<const ASCoreProcs*>(host.coreTable());
    return core->ASExtensionMgrGetHFT(core->ASAtomFromString(name), version);
}

// Each of the eleven named tables is granted for a version up to 4.0, with an older version
// returning the very same table, and refused above it. A table starts with its own size, which
// must match the struct the plug-in headers declare. Names must match exactly: a different case, a
// trailing space, an empty name or an unlisted name all get nullptr.
TEST(HostTables, GrantsTheElevenTablesUpToVersion4_0AndRefusesTheRest) {
    Host host(noDocuments);
    struct Table {
        const char* name;
        size_t size;
    };
    const Table tables[] = {
        {"AcroSupport", sizeof(AcroSupportProcs)}, {"Cos", sizeof(CosProcs)},
        {"PDModel", sizeof(PDModelProcs)},         {"PDFEditWrite", sizeof(PDFEditWriteProcs)},
        {"PDFEditRead", sizeof(PDFEditReadProcs)}, {"PDSysFont", sizeof(PDSysFontProcs)},
        {"PagePDEContent", sizeof(PagePDEContentProcs)}, {"AcroView", sizeof(AcroViewProcs)},
        {"PDSWrite", sizeof(PDSWriteProcs)},       {"PDSRead", sizeof(PDSReadProcs)},
        {"Win", sizeof(WinProcs)},
    };
    for (const Table& table : tables) {
        const HFT granted = lookUp(host, table.name, HFT_VERSION_4_0);
        ASSERT_NE(granted, nullptr) << table.name;
        EXPECT_EQ(*reinterpret_cast<const ASSize_t*>(granted), table.size) << table.name;
        EXPECT_EQ(lookUp(host, table.name, ASVersion(2, 0)), granted) << table.name << " at an older version";
        EXPECT_EQ(lookUp(host, table.name, ASVersion(4, 1)), nullptr) << table.name;
        EXPECT_EQ(lookUp(host, table.name, ASVersion(5, 0)), nullptr) << table.name;
    }
    for (const char* unknown : {"Core", "acroview", "PDFEditRead ", ""})
        EXPECT_EQ(lookUp(host, unknown, HFT_VERSION_4_0), nullptr) << '"' << unknown << '"';
}

// Equal strings give equal atoms and different strings give different atoms, and an atom's string
// comes back unchanged. An atom number the host never issued raises an exception.
TEST(HostTables, AtomsAreInternedAndExceptionFramesCounted) {
    Host host(noDocuments);
    const auto* core = reinterpret_cast<const ASCoreProcs*>(host.coreTable());
    const ASAtom atom = core->ASAtomFromString("ADBE:Name");
    EXPECT_NE(atom, ASAtomNull);
    EXPECT_EQ(core->ASAtomFromString("ADBE:Name"), atom);
    EXPECT_NE(core->ASAtomFromString("ADBE:Other"), atom);
    EXPECT_STREQ(core->ASAtomGetString(atom), "ADBE:Name");
    EXPECT_THROW(core->ASAtomGetString(12345), ASHostException);

    // Exception frames are only counted here: each push raises the count and each pop lowers it,
    // stopping at zero.
    core->ASPushExceptionFrame();
    core->ASPushExceptionFrame();
    EXPECT_EQ(host.exceptionFrames(), 2);
    core->ASPopExceptionFrame();
    core->ASPopExceptionFrame();
    core->ASPopExceptionFrame();
    EXPECT_EQ(host.exceptionFrames(), 0) << "an extra pop does not go below zero";
}

class PlugInLoading : public ::testing::Test {
protected:
    // The recording presenter is installed before any plug-in loads, so every alert, including the
    // ones raised on unload, lands in alerts.messages.
    PlugInLoading() { host.setAlertPresenter(&alerts); }

    TempFolder folder;
    Host host{noDocuments};
    RecordingAlerts alerts;
    std::ostringstream errors;
};

TEST_F(PlugInLoading, AcceptsGoodPlugInsAndReportsAndSkipsTheOthers) {
    // alpha and beta are good plug-ins; greedy asks for a table above 4.0, old speaks an older
    // handshake, nomain has no PlugInMain, and junk.api is not a library. readme.txt lacks the
    // .api suffix, so it is skipped without being reported.
    const std::string plugIns = plugInFolder(folder, {"alpha", "beta", "greedy", "old", "nomain"});
    std::ofstream(plugIns + "/junk.api") << "not a library";
    std::ofstream(plugIns + "/readme.txt") << "not a plug-in name";
    {
        PlugIns loaded(host, errors);
        loaded.loadFolder(plugIns);

        std::vector<std::string> names;
        for (const auto& plugIn : loaded.loaded()) names.push_back(host.atoms().text(plugIn->name));
        EXPECT_EQ(names, (std::vector<std::string>{"TEST:alpha", "TEST:beta"}));
        EXPECT_EQ(alerts.messages, (std::vector<std::string>{"alpha: export", "beta: export", "alpha: import",
                                                             "beta: import", "alpha: init", "beta: init"}))
            << "each phase runs for every plug-in before the next";
        // Cleared so that only the unload alerts remain for the check after the scope.
        alerts.messages.clear();
    }
    EXPECT_EQ(alerts.messages, (std::vector<std::string>{"beta: unload", "alpha: unload"}));

    const std::string report = errors.str();
    const std::pair<const char*, const char*> refusals[] = {
        {"/greedy.api: its setup failed", "a table above 4.0 is not granted"},
        {"/old.api: it speaks handshake version 1.0, the host 2.0", "an old handshake"},
        {"/nomain.api: it has no PlugInMain", "no entry point"},
        {"/junk.api: cannot be loaded", "not a library"},
    };
    for (const auto& [expected, why] : refusals) EXPECT_NE(report.find(expected), std::string::npos) << why << "\n" << report;
    // Accepted plug-ins leave no trace in the report.
    EXPECT_EQ(report.find("alpha"), std::string::npos) << report;
    EXPECT_EQ(report.find("readme"), std::string::npos) << report;
}

// Both plug-ins add a Maker menu and an About item under the same names, yet the bar ends with one
// of each. About sits after alpha's items because alpha loads first.
TEST_F(PlugInLoading, PlugInsSharingAMenuAddItOnceWithEachItemOnce) {
    PlugIns loaded(host, errors);
    loaded.loadFolder(plugInFolder(folder, {"alpha", "beta"}));
    EXPECT_EQ(describeMenus(host.menubar()),
              "Maker [TEST:MAKER]\n"
              "  alpha [TEST:ALPHA]\n"
              "  alpha walk [TEST:ALPHA:WALK]\n"
              "  alpha raise [TEST:ALPHA:RAISE]\n"
              "  About [TEST:ABOUT]\n"
              "  beta [TEST:BETA]\n"
              "  beta walk [TEST:BETA:WALK]\n"
              "  beta raise [TEST:BETA:RAISE]\n");
    EXPECT_EQ(errors.str(), "");

    alerts.messages.clear();
    for (const char* item : {"TEST:BETA", "TEST:ABOUT"}) {
        const MenuItem* found = host.menubar().findItem(item);
        ASSERT_NE(found, nullptr) << item;
        // runCommand returns no value when the item's procedure ran without error.
        EXPECT_EQ(host.runCommand(*found), std::nullopt);
    }
    EXPECT_EQ(alerts.messages, (std::vector<std::string>{"beta runs", "alpha runs"}))
        << "the shared About item runs the procedure of the plug-in that added it";
}

// Two libraries declare the same name: the first in name order is kept, and the other is refused
// with that name in the message.
TEST_F(PlugInLoading, RefusesASecondPlugInOfTheSameName) {
    const std::string plugIns = plugInFolder(folder, {"alpha"});
    std::filesystem::copy_file(plugIns + "/alpha.api", plugIns + "/alpha-copy.api");
    PlugIns loaded(host, errors);
    loaded.loadFolder(plugIns);
    EXPECT_EQ(loaded.loaded().size(), 1u);
    // alpha-copy.api comes first in the order of names.
    EXPECT_NE(errors.str().find("/alpha.api: another plug-in is already named \"TEST:alpha\""),
              std::string::npos)
        << errors.str();
}

// A missing folder gives a single report line prefixed with the program name, loads nothing, and
// leaves the menu bar empty.
TEST_F(PlugInLoading, AMissingFolderIsReportedAndLoadsNothing) {
    PlugIns loaded(host, errors);
    loaded.loadFolder(folder.file("no-such-folder"));
    EXPECT_TRUE(loaded.loaded().empty());
    EXPECT_TRUE(host.menubar().menus().empty());
    EXPECT_EQ(errors.str(), "pdfhost: there is no plug-in folder " + folder.file("no-such-folder") + "\n");
}

}  // namespace
}  // namespace pdfhost
