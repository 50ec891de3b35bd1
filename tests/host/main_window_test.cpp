/*
 * Tests the Qt main window against a host whose opener yields one-page documents with no content.
 * The window mirrors the host's plug-in menu bar as QMenus whose actions run the items'
 * procedures. It also keeps one tab per open document, following opens and closes made either
 * through the host or through the window.
 */
#include "main_window.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTabWidget>

#include <gtest/gtest.h>


namespace pdfhost {
namespace {

// Counts calls to countRun, the execute procedure given to the test item; it is reset just before
// the trigger so that only that run counts.
int runs = 0;
void countRun(void*) { ++runs; }

class EmptyDocument : public Document {
public:
    explicit EmptyDocument(std::string path) : path_(std::move(path)) {}
    const std::string& path() const override { return path_; }
    int pageCount() const override { return 1; }
    Rect pageBox(int) const override { return {0, 792, 612, 0}; }
    PageContent readPage(int) const override { return {{0, 792, 612, 0}, {}}; }

private:
    std::string path_;
};

std::unique_ptr<Document> openEmpty(const std::string& path) { return std::make_unique<EmptyDocument>(path); }

QStringList titles(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* action : actions) out.push_back(action->text());
    return out;
}

TEST(HostWindow, CarriesThePlugInMenusAndRunsTheirItems) {
    Host host(openEmpty);
    MenuBar& bar = host.menubar();
    // The bar is built before the window exists: Maker holds an item whose submenu is Product,
    // which holds Convert, and 9999 appends each time.
    Menu* maker = bar.newMenu("Maker", "maker");
    Menu* product = bar.newMenu("Product", "product");
    MenuItem* convert = bar.newItem("Convert", "convert", nullptr);
    bar.setExecuteProc(convert, countRun, nullptr);
    bar.addItem(product, convert, 9999);
    bar.addItem(maker, bar.newItem("Product", "product-item", product), 9999);
    bar.addMenu(maker, 9999);

    MainWindow window(host);
    ASSERT_EQ(window.plugInMenus().size(), 1);
    QMenu* shown = window.plugInMenus().front();
    EXPECT_EQ(shown->title(), "Maker");
    EXPECT_EQ(titles(shown->actions()), QStringList{"Product"});
    QMenu* submenu = shown->actions().front()->menu();
    ASSERT_NE(submenu, nullptr);
    ASSERT_EQ(titles(submenu->actions()), QStringList{"Convert"});
    runs = 0;
    submenu->actions().front()->trigger();
    EXPECT_EQ(runs, 1);

    // A menu added while the window is up shows after the event loop turns.
    Menu* late = bar.newMenu("Late", "late");
    bar.addItem(late, bar.newItem("Later", "later", nullptr), 9999);
    // Position 0 puts the late menu first in the bar, so it is the first plug-in menu once the
    // window has rebuilt its menus.
    bar.addMenu(late, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.plugInMenus().size(), 2);
    EXPECT_EQ(window.plugInMenus().front()->title(), "Late");
}

TEST(HostWindow, ShowsEachOpenDocumentInATabUntilItCloses) {
    Host host(openEmpty);
    MainWindow window(host);
    auto* tabs = window.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // One document is opened through the host directly and one through the window; both must get a
    // tab, titled with the file name only.
    OpenDocument* first = host.documents().open("/docs/first.pdf");
    window.openDocuments({"/docs/second.pdf"});
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "first.pdf");
    EXPECT_EQ(tabs->tabText(1), "second.pdf");
    window.show();
    // Repainting the shown tab draws a page that has no elements.
    tabs->widget(1)->repaint();

    host.documents().close(first);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "second.pdf");
    // A close request from the tab bar closes the document in the host, not just the tab.
    emit tabs->tabCloseRequested(0);
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_TRUE(host.documents().openDocuments().empty());
}

}  // namespace
}  // namespace pdfhost
