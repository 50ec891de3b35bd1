// The main dialog and the progress window under Qt's offscreen platform,
// driven through their own controls, and the batch calls that show them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "form_main.h"
#include "gridwise/engine_api.h"
#include "messages.h"
#include "session.h"
#include "show_process.h"
#include "test_files.h"
#include "test_records.h"

namespace gridwise_test {
namespace {

using gridwise::Session;

// Collects the addresses the engine asks the desktop to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler for file and https addresses, so
    // QDesktopServices::openUrl calls the open slot instead of starting another program.
    OpenedUrls()
    {
        for (const char* scheme : {"file", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~OpenedUrls() override
    {
        // Unregisters both schemes so the handler does not outlive this object.
        for (const char* scheme : {"file", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    std::vector<QUrl> urls;

public slots:
    // Records each address in the order it was asked for.
    void open(const QUrl& url) { urls.push_back(url); }
};

// Expected state of one control: its object name, its geometry relative to its parent widget, and
// its caption, or null where no text is checked.
struct Geometry {
    const char* name;
    QRect rect;
    const char* caption;
};

TEST(MainDialog, ControlsHaveTheirNamesCaptionsGeometryAndTabOrder)
{
    gridwise::TFormMain form(nullptr);
    EXPECT_EQ(form.objectName(), "FormMain");
    EXPECT_EQ(form.windowTitle(), "LV-Gridwise V1.0");
    EXPECT_EQ(form.size(), QSize(581, 295));
    // Equal minimum and maximum sizes mean the form cannot be resized.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_TRUE(form.font().bold());
    EXPECT_EQ(form.font().pixelSize(), 12);
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);

    // Rectangles are x, y, width, height relative to each control's parent widget, which is why
    // controls placed on panels have small offsets.
    const std::vector<Geometry> controls = {
        {"BitBtn1", {16, 64, 105, 65}, "Batch Convert"},
        {"BitBtn3", {464, 64, 97, 65}, "Exit"},
        {"BitBtn4", {168, 64, 97, 65}, "Help"},
        {"BitBtn2", {312, 64, 97, 65}, "About"},
        {"PanelDelimit", {8, 136, 561, 33}, nullptr},
        {"RadioButtonTab", {88, 8, 57, 17}, "Tab"},
        {"RadioButtonComma", {144, 8, 65, 17}, "Comma"},
        {"RadioButtonSemicolon", {216, 8, 89, 17}, "Semicolon"},
        {"RadioButtonBlank", {312, 8, 65, 17}, "Blank"},
        {"RadioButtonOther", {384, 8, 57, 17}, "Other"},
        {"EditOtherDelimit", {440, 5, 89, 21}, ""},
        {"PanelOptions", {8, 184, 561, 105}, nullptr},
        {"CheckBoxOpenFrames", {8, 8, 272, 17}, "Find tables with open sides"},
        {"CheckBoxWhitespaceTables", {288, 8, 265, 17}, "Find tables without rules"},
        {"CheckBoxTablesOnly", {8, 32, 272, 17}, "Write the tables only"},
        {"PanelFormat", {288, 32, 265, 41}, nullptr},
        {"LabelFormat", {0, 2, 265, 13}, "Write the output as:"},
        {"RadioButtonFormatText", {0, 24, 57, 17}, "Text"},
        {"RadioButtonFormatCsv", {64, 24, 57, 17}, "CSV"},
        {"RadioButtonFormatJson", {128, 24, 57, 17}, "JSON"},
        {"RadioButtonFormatXlsx", {192, 24, 65, 17}, "XLSX"},
        {"CheckBoxDrawTables", {8, 56, 272, 17}, "Draw each page's tables"},
        {"LabelPages", {288, 59, 44, 13}, "Pages:"},
        {"EditPages", {336, 54, 217, 21}, ""},
        {"EditOutputFolder", {104, 80, 360, 21}, ""},
        {"ButtonBrowseOutputFolder", {472, 79, 81, 23}, "Browse..."},
    };
    for (const Geometry& g : controls) {
        SCOPED_TRACE(g.name);
        auto* w = form.findChild<QWidget*>(QString::fromLatin1(g.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), g.rect);
        if (!g.caption)
            continue;
        QString text;
        // The caption is read from whichever of button, label or line edit the widget is. Any
        // other kind yields an empty string and fails a non-null caption.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        EXPECT_EQ(text.toStdString(), g.caption);
    }
    // The label grows to its caption from its place, short of the first radio button.
    EXPECT_EQ(form.Label8->text(), "Delimit Sign:");
    EXPECT_EQ(form.Label8->pos(), QPoint(8, 8));
    EXPECT_EQ(form.Label8->height(), 13);
    EXPECT_GE(form.Label8->width(), 72);
    // right() is x + width − 1, so a right edge of at most 87 ends the label before x 88, where
    // RadioButtonTab starts.
    EXPECT_LE(form.Label8->geometry().right(), 87);
    EXPECT_EQ(form.Label2->pos(), QPoint(16, 168));
    EXPECT_EQ(form.Label3->pos(), QPoint(240, 168));
    EXPECT_TRUE(form.Label3->font().underline());
    EXPECT_EQ(form.Label3->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(form.RadioButtonTab->isChecked());
    EXPECT_TRUE(form.EditOtherDelimit->isEnabled());
    // isVisibleTo tests visibility relative to the form, which works although the form itself is
    // never shown.
    EXPECT_FALSE(form.GroupBox1->isVisibleTo(&form));
    EXPECT_EQ(form.GroupBox1->geometry(), QRect(16, 208, 537, 81));
    EXPECT_TRUE(form.DelimitSign.empty());
    for (const QCheckBox* box : form.PanelOptions->findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->isChecked());
        // A size hint no wider than the box means the caption is not clipped.
        EXPECT_LE(box->sizeHint().width(), box->width());  // the caption fits
    }
    // The text file is the format chosen; one format at a time.
    for (const QRadioButton* radio : form.PanelFormat->findChildren<QRadioButton*>()) {
        SCOPED_TRACE(radio->objectName().toStdString());
        EXPECT_EQ(radio->isChecked(), radio == form.RadioButtonFormatText);
        EXPECT_LE(radio->sizeHint().width(), radio->width());
    }
    // A format click changes only the format buttons, leaving the Tab delimiter checked.
    form.RadioButtonFormatJson->click();
    EXPECT_FALSE(form.RadioButtonFormatText->isChecked());
    EXPECT_TRUE(form.RadioButtonTab->isChecked());
    // Every control lies inside the form, which grew to hold the options.
    for (const QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(&form)) {
            EXPECT_TRUE(form.rect().contains(child->geometry())) << child->objectName().toStdString();
        }
    }

    // Follows the focus chain, skipping widgets without Qt::TabFocus, to the next one Tab would
    // reach.
    const auto nextTabStop = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    QWidget* w = form.BitBtn1;
    for (const char* name : {"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn2", "RadioButtonTab"}) {
        EXPECT_EQ(w->objectName().toStdString(), name);
        w = nextTabStop(w);
    }
    // The second walk starts at EditOtherDelimit and runs through the option controls to the
    // Browse button.
    w = form.EditOtherDelimit;
    for (const char* name : {"EditOtherDelimit", "CheckBoxOpenFrames", "CheckBoxWhitespaceTables",
                             "CheckBoxTablesOnly", "CheckBoxDrawTables", "RadioButtonFormatText",
                             "RadioButtonFormatCsv", "RadioButtonFormatJson", "RadioButtonFormatXlsx", "EditPages",
                             "EditOutputFolder",
                             "ButtonBrowseOutputFolder"}) {
        EXPECT_EQ(w->objectName().toStdString(), name);
        w = nextTabStop(w);
    }
}

// Each test gets a scratch folder with three stub PDFs and a fresh session. TearDown ends the
// session and requires every top-level widget deleted, not just hidden.
class Batch : public ::testing::Test {
protected:
    ScratchFolder folder;
    Session session;
    std::vector<std::string> pdfs;

    void SetUp() override
    {
        for (const char* name : {"first.pdf", "second.pdf", "third.pdf"}) {
            pdfs.push_back(folder / name);
            // Only a header line is written, since the file dialog needs the files to exist.
            WriteWholeFile(pdfs.back(), "%PDF-1.4\n");
        }
    }
    void TearDown() override
    {
        gridwise::EndAll(session);
        EXPECT_EQ(TopLevelCount(), 0);
    }
    std::vector<std::string> ChosenFiles() const
    {
        std::vector<std::string> files;
        char out[GRIDWISE_FILE_NAME_BUFFER];
        for (int32_t k = 0; k < gridwise::GetPdfFileCount(session); ++k) {
            EXPECT_EQ(gridwise::GetPdfFileName(session, k, out), 0);
            files.emplace_back(out);
        }
        // Asking for the index one past the end returns 1, which checks that the list ends where
        // the count says.
        EXPECT_EQ(gridwise::GetPdfFileName(session, gridwise::GetPdfFileCount(session), out), 1);
        return files;
    }
};

TEST_F(Batch, BatchConvertTakesTheCheckedDelimiterAndTheChosenFiles)
{
    struct Case {
        const char* radio;
        QString other;
        std::string delimiter;
    };
    // The Other text is used only with the Other button checked. It is copied byte for byte,
    // including spaces and UTF-8, and an empty Other text gives an empty delimiter.
    const std::vector<Case> cases = {
        {"RadioButtonTab", "", "\t"},
        {"RadioButtonComma", "", ","},
        {"RadioButtonSemicolon", "", ";"},
        {"RadioButtonBlank", "", " "},
        {"RadioButtonOther", "||", "||"},
        {"RadioButtonOther", "", ""},
        {"RadioButtonOther", " ;\xc3\xa9 ", " ;\xc3\xa9 "},
        {"RadioButtonComma", "typed but not chosen", ","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.radio) + " / " + c.other.toStdString());
        const std::vector<std::string> files = {pdfs[2], pdfs[0]};
        // The whole batch is queued to run inside the main dialog's loop that SelectPdfFile
        // starts. The third file is chosen before the first to check that the order is kept.
        WhenShown([&] { BatchConvert(c.radio, QString::fromUtf8(c.other.toUtf8()), files); });
        // Blocks in the main dialog's loop until the queued action chooses a batch, then returns
        // 0.
        ASSERT_EQ(gridwise::SelectPdfFile(session, "/opt/gw/plug_ins/gridwise.api"), 0);
        EXPECT_EQ(session.options.delimiter, c.delimiter);
        EXPECT_EQ(ChosenFiles(), files);
        // The main dialog stays, hidden; the progress window shows.
        ASSERT_NE(session.formMain, nullptr);
        EXPECT_FALSE(session.formMain->isVisible());
        EXPECT_NE(VisibleWindow("FormShowProcess"), nullptr);
        // The file bar's maximum is the number of chosen files.
        EXPECT_EQ(session.formShowProcess->ProgressBarFile->maximum(), 2);
        // EndAll deletes both windows and empties the file list, so each case starts from scratch.
        EXPECT_EQ(gridwise::EndAll(session), 0);
        EXPECT_EQ(TopLevelCount(), 0);
        EXPECT_EQ(gridwise::GetPdfFileCount(session), 0);
    }
}

// Each box, the output folder and the pages reach the batch's options as
// they were set; a box left alone stays off, and the next batch's dialog
// opens clear.
TEST_F(Batch, CheckedOptionsAndTheOutputFolderReachTheBatch)
{
    struct Case {
        std::vector<const char*> boxes;
        QString folder;
        gridwise::BatchOptions expected;
        QString pages = {};
    };
    // Builds options from their defaults with one change function applied, so each case names only
    // the fields it expects to differ.
    const auto with = [](auto change) {
        gridwise::BatchOptions options;
        change(options);
        return options;
    };
    const std::vector<Case> cases = {
        {{}, "", {}},
        {{"CheckBoxOpenFrames"}, "", with([](auto& o) { o.openFrames = true; })},
        {{"CheckBoxWhitespaceTables"}, "", with([](auto& o) { o.whitespaceTables = true; })},
        {{"CheckBoxTablesOnly", "RadioButtonFormatCsv"}, "", with([](auto& o) {
             o.tablesOnly = true;
             o.format = gridwise::OutputFormat::kCsv;
         })},
        {{"RadioButtonFormatJson"}, "", with([](auto& o) { o.format = gridwise::OutputFormat::kJson; })},
        {{"RadioButtonFormatCsv", "RadioButtonFormatXlsx"}, "",
         with([](auto& o) { o.format = gridwise::OutputFormat::kXlsx; })},
        {{"CheckBoxDrawTables"}, "/tmp/out \xc3\xa9", with([](auto& o) {
             o.drawTables = true;
             o.outputFolder = "/tmp/out \xc3\xa9";
         })},
        {{}, "", with([](auto& o) { o.pages = {{1, 1}, {3, 5}, {8, gridwise::kToTheEnd}}; }), " 1, 3-5,8-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString() + " " + std::to_string(c.boxes.size()));
        bool openedClear = false;
        WhenShown([&] {
            QWidget* form = VisibleWindow("FormMain");
            auto* edit = form->findChild<QLineEdit*>(QStringLiteral("EditOutputFolder"));
            auto* pages = form->findChild<QLineEdit*>(QStringLiteral("EditPages"));
            // The dialog of every case must open with empty edits, every option box off and Text
            // as the format, even though the previous case set them.
            openedClear = edit->text().isEmpty() && pages->text().isEmpty();
            pages->insert(c.pages);
            for (const QCheckBox* box : form->findChild<QWidget*>(QStringLiteral("PanelOptions"))
                                            ->findChildren<QCheckBox*>())
                openedClear = openedClear && !box->isChecked();
            openedClear = openedClear && form->findChild<QRadioButton*>(QStringLiteral("RadioButtonFormatText"))->isChecked();
            // Pressing a check box toggles it on, since each one opened off.
            for (const char* box : c.boxes)
                Press(form, box);
            edit->insert(c.folder);
            // Called from within the same queued action, so the settings above are in place when
            // BitBtn1 is pressed.
            BatchConvert("RadioButtonTab", "", {pdfs[0]});
        });
        ASSERT_EQ(gridwise::SelectPdfFile(session, "gridwise.api"), 0);
        EXPECT_TRUE(openedClear);
        const gridwise::BatchOptions& o = session.options;
        EXPECT_EQ(o.delimiter, "\t");
        EXPECT_EQ(o.openFrames, c.expected.openFrames);
        EXPECT_EQ(o.whitespaceTables, c.expected.whitespaceTables);
        EXPECT_EQ(o.tablesOnly, c.expected.tablesOnly);
        EXPECT_EQ(o.format, c.expected.format);
        EXPECT_EQ(o.drawTables, c.expected.drawTables);
        EXPECT_EQ(o.outputFolder, c.expected.outputFolder);
        EXPECT_EQ(o.pages, c.expected.pages);
        gridwise::EndAll(session);
    }
}

// A page list that cannot be read is named in a box of its own before any
// file is chosen; the dialog stays open for a list that can.
TEST_F(Batch, APageListThatCannotBeReadIsNamedBeforeTheFileDialog)
{
    std::string named;
    bool fileDialogShown = false;
    WhenShown([&] {
        auto* form = static_cast<gridwise::TFormMain*>(VisibleWindow("FormMain"));
        form->EditPages->setText(QStringLiteral("3-1"));
        // Queued before the press, because the box that the unreadable list brings up blocks Press
        // in its own loop. The action reads that box and accepts it.
        WhenShown([&] {
            fileDialogShown = VisibleWindow("PdfOpenDialog") != nullptr;
            if (QWidget* box = VisibleWindow("PagesBox")) {
                named = static_cast<QMessageBox*>(box)->text().toStdString();
                static_cast<QMessageBox*>(box)->accept();
            }
        });
        Press(form, "BitBtn1");
        // Once the box closes, the main dialog is still showing, so a readable list and a normal
        // batch follow on the same form.
        form->EditPages->setText(QStringLiteral("2"));
        BatchConvert("RadioButtonTab", "", {pdfs[0]});
    });
    ASSERT_EQ(gridwise::SelectPdfFile(session, "gridwise.api"), 0);
    EXPECT_EQ(named, "Pages: 3-1 ends before it starts");
    EXPECT_FALSE(fileDialogShown);
    // Only the second, readable list reaches the options.
    EXPECT_EQ(session.options.pages, (std::vector<gridwise::PageSpan>{{2, 2}}));
}

// A row of three cells whose rules run past the inner column rules with
// no side rule: with the box checked the batch writes it as a table row;
// without it only the middle cell is found and the row comes out as free
// text, its first text, beside that cell, as a block of its own.
TEST_F(Batch, TheOpenFramesBoxGivesOpenTablesTheirSides)
{
    struct Case {
        bool checked;
        std::string written;
    };
    // Unchecked, A comes out indented 14 spaces as one block, and B is indented 36 spaces with C
    // 20 spaces after it. Checked, the output is one tab-separated row.
    const std::vector<Case> cases = {
        {false, std::string(14, ' ') + "A\r\n\r\n" + std::string(36, ' ') + "B" + std::string(20, ' ') + "C\r\n\r\n"},
        {true, "A\tB\tC\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        WhenShown([&] {
            QWidget* form = VisibleWindow("FormMain");
            if (c.checked)
                Press(form, "CheckBoxOpenFrames");
            BatchConvert("RadioButtonTab", "", {pdfs[0]});
        });
        ASSERT_EQ(gridwise::SelectPdfFile(session, "gridwise.api"), 0);
        // The engine's per-file calls in order: name the file, start, hand over a page with its
        // texts and paths, save, end. The output lands beside the PDF as first.txt.
        gridwise::SetFileName(session, pdfs[0].c_str());
        gridwise::StartPdfConvert(session);
        gridwise::AddPageInfo(session, NewPage(0));
        gridwise::AddTextInfo(session, 0, NewText("A", 60, 110, 70, 120));
        gridwise::AddTextInfo(session, 0, NewText("B", 160, 110, 170, 120));
        gridwise::AddTextInfo(session, 0, NewText("C", 260, 110, 270, 120));
        // Two horizontal rules from x 50 to 350 and column rules at 150 and 250. Nothing closes
        // the sides at 50 and 350.
        for (int32_t y : {100, 130})
            gridwise::AddPathInfo(session, 0, NewPath(50, y, 350, y + 1));
        for (int32_t x : {150, 250})
            gridwise::AddPathInfo(session, 0, NewPath(x, 100, x + 1, 131));
        gridwise::SaveToFile(session, 4);
        gridwise::EndPdfConvert(session);
        EXPECT_EQ(ReadWholeFile(folder / "first.txt"), c.written);
        gridwise::EndAll(session);
    }
}

TEST_F(Batch, BrowseFillsTheOutputFolder)
{
    std::string shown;
    WhenShown([&] {
        QWidget* form = VisibleWindow("FormMain");
        WhenShown([&] {
            // static_cast keeps a null pointer null, so the check below still catches a missing
            // dialog.
            auto* dialog = static_cast<QFileDialog*>(VisibleWindow("OutputFolderDialog"));
            if (!dialog) {
                ADD_FAILURE() << "the folder dialog is not showing";
                return;
            }
            // Points the dialog at the scratch folder, selects it, then calls accept.
            dialog->setDirectory(QString::fromStdString(folder.path().string()));
            dialog->selectFile(QString::fromStdString(folder.path().string()));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Press(form, "ButtonBrowseOutputFolder");
        // Read after Press returns, that is, after the folder dialog has closed.
        shown = form->findChild<QLineEdit*>(QStringLiteral("EditOutputFolder"))->text().toStdString();
        BatchConvert("RadioButtonTab", "", {pdfs[0]});
    });
    ASSERT_EQ(gridwise::SelectPdfFile(session, "gridwise.api"), 0);
    EXPECT_EQ(shown, folder.path().string());
    EXPECT_EQ(session.options.outputFolder, folder.path().string());
}

TEST_F(Batch, CancellingTheFileDialogKeepsTheMainDialogOpen)
{
    bool stillOpen = false;
    std::string delimitSign = "unset";
    WhenShown([&] {
        // With no files, the queued answer cancels the file dialog, and this call returns with the
        // main dialog still up.
        BatchConvert("RadioButtonComma", "", {});  // the file dialog is cancelled
        auto* form = static_cast<gridwise::TFormMain*>(VisibleWindow("FormMain"));
        stillOpen = form != nullptr;
        if (form) {
            // Comma was checked, yet the cancelled batch leaves DelimitSign empty.
            delimitSign = form->DelimitSign;
            BatchConvert("RadioButtonSemicolon", "", {pdfs[1]});
        }
    });
    ASSERT_EQ(gridwise::SelectPdfFile(session, "gridwise.api"), 0);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(delimitSign, "");
    EXPECT_EQ(session.options.delimiter, ";");
    EXPECT_EQ(ChosenFiles(), std::vector<std::string>{pdfs[1]});
}

TEST_F(Batch, ExitOrTheCloseBoxCancelsAndLeavesNoWindow)
{
    // The Exit button first, then the window's close box. Both must end SelectPdfFile with 1.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        WhenShown([closeBox] {
            QWidget* form = VisibleWindow("FormMain");
            if (closeBox)
                form->close();
            else
                Press(form, "BitBtn3");
        });
        EXPECT_EQ(gridwise::SelectPdfFile(session, "/p/gridwise.api"), 1);
        EXPECT_EQ(TopLevelCount(), 0);
        // Leaving the dialog this way keeps the default tab delimiter and chooses no files.
        EXPECT_EQ(session.options.delimiter, "\t");
        EXPECT_EQ(gridwise::GetPdfFileCount(session), 0);
    }
}

TEST_F(Batch, HelpAboutAndTheWebLink)
{
    OpenedUrls opened;
    QString aboutTitle;
    QString aboutText;
    WhenShown([&] {
        auto* form = static_cast<gridwise::TFormMain*>(VisibleWindow("FormMain"));
        // Help and the link label open addresses through OpenedUrls without a modal window, so
        // they return at once. About shows a box, so its answer is queued first.
        Press(form, "BitBtn4");
        QTest::mouseClick(form->Label3, Qt::LeftButton);
        WhenShown([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                aboutTitle = box->windowTitle();
                aboutText = box->text();
                box->accept();
            }
        });
        Press(form, "BitBtn2");
        Press(form, "BitBtn3");
    });
    // Exit ends the dialog, so SelectPdfFile returns 1 even after the other buttons.
    EXPECT_EQ(gridwise::SelectPdfFile(session, "/opt/gw/plug_ins/gridwise.api"), 1);
    ASSERT_EQ(opened.urls.size(), 2u);
    // The help file sits in a folder named after the given file without its extension, beside it:
    // "/opt/gw/plug_ins/gridwise.api" gives "/opt/gw/plug_ins/gridwise/help.htm".
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile("/opt/gw/plug_ins/gridwise/help.htm"));
    EXPECT_EQ(opened.urls[1], QUrl("https://www.larkvale.example"));
    EXPECT_EQ(aboutTitle, "About LV-Gridwise");
    EXPECT_EQ(aboutText.toStdString(),
              "LV-Gridwise V1.0\n\nSupport URL:https://www.larkvale.example/gridwise/help.htm\n"
              "Email:support@larkvale.example\n\nCopyright (C) 2026 Larkvale");
}

TEST_F(Batch, GetPdfFileNameCopiesOnlyWhatFitsTheBuffer)
{
    // Names with % signs are copied as they are. The long names are 2002 and 1999 characters: the
    // first is refused and the second copied whole into the same buffer.
    session.pdfFiles = {"/a%d/b%s.pdf", "/" + std::string(1997, 'x') + ".pdf",
                        "/" + std::string(1994, 'x') + ".pdf"};
    char out[GRIDWISE_FILE_NAME_BUFFER];
    struct Case {
        int32_t index;
        int32_t result;
    };
    // Indexes 3 and -1 lie outside the three names and are refused.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 0}, Case{3, 1}, Case{-1, 1}}) {
        SCOPED_TRACE(c.index);
        // Filling with 'z' shows that a refused call leaves every byte of the buffer untouched.
        std::memset(out, 'z', sizeof out);
        EXPECT_EQ(gridwise::GetPdfFileName(session, c.index, out), c.result);
        if (c.result == 0) {
            EXPECT_EQ(std::string(out), session.pdfFiles[std::size_t(c.index)]);
        } else {
            EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, 'z'));
        }
    }
}

TEST_F(Batch, ProgressFollowsDocumentsAndPages)
{
    // All three stubs are chosen, and the loop below makes the engine's per-file calls itself.
    WhenShown([&] { BatchConvert("RadioButtonTab", "", pdfs); });
    ASSERT_EQ(gridwise::SelectPdfFile(session, "gridwise.api"), 0);
    gridwise::TFormShowProcess* progress = session.formShowProcess;
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->windowTitle(), "FormShowProcess");
    char path[GRIDWISE_FILE_NAME_BUFFER];
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(gridwise::GetPdfFileName(session, k, path), 0);
        gridwise::SetFileName(session, path);
        gridwise::StartPdfConvert(session);
        // StartPdfConvert retitles the window with the path and advances the file count and bar to
        // k + 1 of 3.
        EXPECT_EQ(progress->windowTitle().toStdString(), "Now Processing " + pdfs[std::size_t(k)]);
        EXPECT_EQ(progress->LabelFileProcess->text().toStdString(),
                  "File Process:" + std::to_string(k + 1) + "/3");
        EXPECT_EQ(progress->LabelPageProcess->text(), "Page Process:");
        EXPECT_EQ(progress->ProgressBarFile->value(), k + 1);
        // Only the second document gets pages, 12 of them, while the others cover a document with
        // none.
        const int32_t pages = k == 1 ? 12 : 0;
        for (int32_t p = 0; p < pages; ++p) {
            gridwise::AddPageInfo(session, NewPage(p));
            // AddPageInfo names the arriving page, counting from 1.
            EXPECT_EQ(progress->LabelPage->text().toStdString(), "Page" + std::to_string(p + 1));
        }
        EXPECT_EQ(progress->ProgressBarPage->value(), 0);  // the intake moves no bar
        // Saving sets the page bar's maximum to the document's page count and fills it. With no
        // pages, the label keeps its bare caption.
        gridwise::SaveToFile(session, 4);
        EXPECT_EQ(progress->ProgressBarPage->maximum(), pages);
        EXPECT_EQ(progress->ProgressBarPage->value(), pages);
        EXPECT_EQ(progress->LabelPageProcess->text().toStdString(),
                  pages ? "Page Process:12/12" : "Page Process:");
        gridwise::EndPdfConvert(session);
    }
    // The window stays up between documents until EndAll closes it.
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(gridwise::EndAll(session), 0);
    EXPECT_EQ(TopLevelCount(), 0);
}

TEST(ProgressWindow, LayoutAndEveryUpdate)
{
    // OpenProgress shows the window at once, with the file bar sized for 3 documents.
    gridwise::TFormShowProcess* form = gridwise::OpenProgress(3);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), QSize(538, 106));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(form->cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(form->font().bold());
    const std::vector<Geometry> controls = {
        {"LabelPage", {152, 8, 60, 15}, "LabelPage"},
        {"LabelPageProcess", {0, 24, 538, 15}, "Page Process:"},
        {"ProgressBarPage", {0, 39, 538, 27}, nullptr},
        {"LabelFileProcess", {0, 66, 538, 15}, "File Process:"},
        {"ProgressBarFile", {0, 81, 538, 25}, nullptr},
    };
    for (const Geometry& g : controls) {
        SCOPED_TRACE(g.name);
        auto* w = form->findChild<QWidget*>(QString::fromLatin1(g.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), g.rect);
        if (g.caption) {
            EXPECT_EQ(static_cast<QLabel*>(w)->text().toStdString(), g.caption);
        }
    }
    // Before BeginPages, the page bar keeps a maximum of 100.
    EXPECT_EQ(form->ProgressBarPage->maximum(), 100);
    EXPECT_EQ(form->ProgressBarFile->maximum(), 3);
    EXPECT_EQ(form->ProgressBarFile->value(), 0);

    gridwise::BeginDocument(form, "/docs/a b.pdf");
    // Two BeginDocument calls give 2/3, since each call advances the count, and the title shows
    // the latest path.
    gridwise::BeginDocument(form, "/docs/second.pdf");
    EXPECT_EQ(form->windowTitle(), "Now Processing /docs/second.pdf");
    EXPECT_EQ(form->LabelFileProcess->text(), "File Process:2/3");
    // ShowPageArrival takes a zero-based index, so 9 is shown as Page10.
    gridwise::ShowPageArrival(form, 9);
    EXPECT_EQ(form->LabelPage->text(), "Page10");
    // BeginPages sets the bar's maximum, and five PageAnalysed calls then give 5/12.
    gridwise::BeginPages(form, 12);
    for (int32_t p = 0; p < 5; ++p)
        gridwise::PageAnalysed(form, p, 12);
    EXPECT_EQ(form->LabelPageProcess->text(), "Page Process:5/12");
    EXPECT_EQ(form->ProgressBarPage->value(), 5);
    EXPECT_EQ(form->ProgressBarPage->maximum(), 12);
    gridwise::CloseProgress(form);
    EXPECT_EQ(TopLevelCount(), 0);

    // Updates before any window exists do nothing.
    gridwise::BeginDocument(nullptr, "/x.pdf");
    gridwise::ShowPageArrival(nullptr, 1);
    gridwise::BeginPages(nullptr, 1);
    gridwise::PageAnalysed(nullptr, 0, 1);
    gridwise::CloseProgress(nullptr);
}

// Counts the paint events each watched widget receives.
class PaintCounter : public QObject {
public:
    // Installs itself as an event filter on each widget. Qt drops those filters when the counter
    // is destroyed.
    explicit PaintCounter(const std::vector<QWidget*>& widgets)
    {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    std::map<QObject*, int> paints;
    int Total() const
    {
        int total = 0;
        for (const auto& [widget, count] : paints)
            total += count;
        return total;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counts paint events only and returns false, so every event still reaches its widget.
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

// A long run updates the window once per page: each update only schedules
// a paint, which the next dispatch carries out once for all of them.
TEST(ProgressWindow, UpdatesPaintAtTheNextDispatchNotAtOnce)
{
    gridwise::TFormShowProcess* form = gridwise::OpenProgress(3);
    // Flushes the window's first paint so the counts below see only the updates.
    gridwise::DispatchMessages();  // the window's first paint
    struct Case {
        const char* name;
        std::function<void()> update;
        QWidget* painted;
    };
    const std::vector<Case> cases = {
        {"a document begins", [&] { gridwise::BeginDocument(form, "/docs/a.pdf"); },
         form->ProgressBarFile},
        {"a page arrives", [&] { gridwise::ShowPageArrival(form, 3); }, form->LabelPage},
        {"the pages begin", [&] { gridwise::BeginPages(form, 12); }, form->ProgressBarPage},
        {"pages are analysed",
         [&] {
             for (int32_t p = 0; p < 12; ++p)
                 gridwise::PageAnalysed(form, p, 12);
         },
         form->ProgressBarPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new counter for each case, so every count starts at zero.
        PaintCounter counter({form->LabelPage, form->LabelPageProcess, form->ProgressBarPage,
                              form->LabelFileProcess, form->ProgressBarFile});
        c.update();
        // An update schedules a paint but paints nothing itself.
        EXPECT_EQ(counter.Total(), 0);
        gridwise::DispatchMessages();
        // One dispatch paints the widget once, even after the twelve PageAnalysed calls of the
        // last case.
        EXPECT_EQ(counter.paints[c.painted], 1);
    }
    EXPECT_EQ(form->ProgressBarPage->value(), 12);
    EXPECT_EQ(form->LabelPageProcess->text(), "Page Process:12/12");
    gridwise::CloseProgress(form);
}

TEST(Messages, WithAGuiTheyAreModalBoxes)
{
    ScratchFolder folder;
    Session session;
    // A directory stands where doc.pdf's output file would go, so saving fails.
    std::filesystem::create_directory(folder.path() / "doc.txt");
    QString shown;
    gridwise::SetFileName(session, (folder / "doc.pdf").c_str());
    gridwise::StartPdfConvert(session);
    // Queued before SaveToFile because the error box is modal. The action reads the text and
    // accepts the box.
    WhenShown([&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    gridwise::SaveToFile(session, 4);
    gridwise::EndPdfConvert(session);
    // The message names the output path and the system's error text.
    EXPECT_EQ(shown.toStdString(), "Cannot write " + (folder / "doc.txt") + ": Is a directory");
    EXPECT_EQ(TopLevelCount(), 0);
}

TEST(Messages, DispatchRunsPendingEvents)
{
    bool delivered = false;
    WhenShown([&] { delivered = true; });
    gridwise::PacedDispatch paced;
    paced();  // the first call of a document always dispatches
    EXPECT_TRUE(delivered);

    delivered = false;
    WhenShown([&] { delivered = true; });
    // DispatchMessages runs pending events on every call, with no interval.
    gridwise::DispatchMessages();
    EXPECT_TRUE(delivered);
}

// Longer than any machine stays up, so that the first dispatch cannot be
// mistaken for one that ran an interval ago at the clock's epoch (the boot).
constexpr std::chrono::hours kLongerThanAnyUptime{24 * 365 * 50};

TEST(Messages, PacedDispatchWaitsOutItsInterval)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds interval;
        bool secondDispatches;
    };
    // A 50-year interval makes the second call fall inside it and skip, while a zero interval
    // dispatches every time.
    for (const Case& c : {Case{"within the interval", kLongerThanAnyUptime, false},
                          Case{"no interval", std::chrono::milliseconds(0), true}}) {
        SCOPED_TRACE(c.name);
        gridwise::PacedDispatch paced(c.interval);
        bool delivered = false;
        WhenShown([&] { delivered = true; });
        // The first call dispatches whatever the interval.
        paced();
        EXPECT_TRUE(delivered);

        delivered = false;
        WhenShown([&] { delivered = true; });
        paced();
        EXPECT_EQ(delivered, c.secondDispatches);
        gridwise::DispatchMessages();  // the action must not outlive delivered
    }
}

// Before each analysed page the engine dispatches at the intake's pace: a
// run that has just dispatched does not dispatch again for its pages.
TEST(Messages, AnalysedPagesDispatchAtTheIntakesPace)
{
    struct Case {
        const char* name;
        bool dispatchedJustBefore;
        bool delivered;
    };
    for (const Case& c : {Case{"the run's first dispatch", false, true},
                          Case{"dispatched moments before", true, false}}) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        Session session;
        // With this interval only the first paced call dispatches, so the case that calls it
        // beforehand uses up that call.
        session.pacedDispatch = gridwise::PacedDispatch(kLongerThanAnyUptime);
        gridwise::SetFileName(session, (folder / "paced.pdf").c_str());
        gridwise::StartPdfConvert(session);
        for (int32_t p = 0; p < 3; ++p)
            gridwise::AddPageInfo(session, NewPage(p));
        if (c.dispatchedJustBefore)
            session.pacedDispatch();
        bool delivered = false;
        WhenShown([&] { delivered = true; });
        // SaveToFile makes a paced call before the pages are analysed, so it delivers the queued
        // action only if the run had not dispatched yet.
        gridwise::SaveToFile(session, 4);
        EXPECT_EQ(delivered, c.delivered);
        gridwise::EndPdfConvert(session);
        gridwise::DispatchMessages();  // the action must not outlive delivered
        // The file is written either way, since pacing affects only event delivery.
        EXPECT_TRUE(std::filesystem::exists(folder / "paced.txt"));
    }
}

// Pictures of both windows for a person to look at.
TEST(Screenshots, BothWindowsArePaintedAndSaved)
{
    // The folder comes from a build macro and is created if absent.
    const std::filesystem::path dir = GRIDWISE_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);

    gridwise::TFormMain form(nullptr);
    form.RadioButtonOther->setChecked(true);
    form.EditOtherDelimit->setText(QStringLiteral("||"));
    form.show();
    // grab renders the shown form into a picture at its fixed 581 x 295 size.
    const QPixmap mainPicture = form.grab();
    ASSERT_EQ(mainPicture.size(), QSize(581, 295));
    EXPECT_TRUE(mainPicture.save(QString::fromStdString((dir / "form_main.png").string())));

    // The progress window is filled as if mid-run: second of three documents, 12th page arrived, 5
    // of 12 analysed.
    gridwise::TFormShowProcess* progress = gridwise::OpenProgress(3);
    gridwise::BeginDocument(progress, "/home/user/reports/annual report.pdf");
    gridwise::BeginDocument(progress, "/home/user/reports/stock.pdf");
    gridwise::ShowPageArrival(progress, 11);
    gridwise::BeginPages(progress, 12);
    for (int32_t p = 0; p < 5; ++p)
        gridwise::PageAnalysed(progress, p, 12);
    const QPixmap progressPicture = progress->grab();
    ASSERT_EQ(progressPicture.size(), QSize(538, 106));
    EXPECT_TRUE(progressPicture.save(QString::fromStdString((dir / "progress.png").string())));
    gridwise::CloseProgress(progress);

    // Not blank: the pictures hold more than the background colour.
    for (const QPixmap* picture : {&mainPicture, &progressPicture}) {
        const QImage image = picture->toImage();
        // The top-left pixel is taken as the background. Every second pixel in each direction is
        // sampled, and more than 200 must differ from it.
        const QRgb background = image.pixel(0, 0);
        int other = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                other += image.pixel(x, y) != background;
        EXPECT_GT(other, 200);
    }
}

}  // namespace
}  // namespace gridwise_test

#include "dialog_test.moc"
