#include "form_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include "form_look.h"

namespace gridwise {

namespace {

// The dialog is fixed at this client size, so every control's rectangle below is placed within
// these pixels.
constexpr int kClientWidth = 581;
// The classic form is 183 high; the batch options below it take the rest.
constexpr int kClientHeight = 295;

// Names the control, places it at an absolute rectangle and hands it back with its own type, so
// each builder can create, name and place it in one expression.
template <class Control>
Control* Named(Control* control, const char* name, QRect geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

QToolButton* MakeBigButton(QWidget* parent, const char* name, const char* caption,
                           QStyle::StandardPixmap picture, QRect geometry)
{
    auto* button = Named(new QToolButton(parent), name, geometry);
    button->setText(QString::fromLatin1(caption));
    // The icon comes from the parent's style, so it follows the platform's theme.
    button->setIcon(parent->style()->standardIcon(picture));
    button->setIconSize({32, 32});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // StrongFocus lets both Tab and a click give the button focus, which keeps it in the tab chain
    // set in the constructor.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption, QRect geometry)
{
    return Named(new QRadioButton(QString::fromLatin1(caption), parent), name, geometry);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* caption, QRect geometry)
{
    // Check box captions are decoded as UTF-8, while radio captions are decoded as Latin-1.
    return Named(new QCheckBox(QString::fromUtf8(caption), parent), name, geometry);
}

void OpenQuietly(const QUrl& url)
{
    // Like the shell's "open": a missing page or browser is not reported.
    QDesktopServices::openUrl(url);
}

}  // namespace

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The click fires only on a left-button release still inside the label, so pressing and
    // dragging off cancels it, and only when onClick has been set.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
        onClick();
}

TFormMain::TFormMain(QFileDialog* pdfOpenDialog)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      PdfOpenDialog(pdfOpenDialog)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QString::fromLatin1(kProductTitle));
    // setFixedSize together with the fixed-size hint keeps the dialog from being resized, which
    // the absolute geometry relies on.
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    ApplyFormLook(this, true);
    // The captions were fitted to a narrow bitmap font; the platform's sans
    // serif, bold, is wider at the same pixel height, so it is set a little
    // condensed to keep every caption inside its control.
    QFont narrower = font();
    narrower.setStretch(QFont::SemiCondensed);
    setFont(narrower);
    // The order matters: BuildBatchOptions calls BuildFormatChoice, which needs PanelOptions, and
    // every control must exist before setTabOrder links them.
    BuildButtons();
    BuildDelimiterPanel();
    BuildLinks();
    BuildOutputOptions();
    BuildBatchOptions();
    // The chain visits Batch Convert, Exit, Help, About, which differs from their left-to-right
    // order on screen (Batch Convert, Help, About, Exit). It then runs across the delimiter row,
    // the check boxes, the formats, the pages and the folder.
    setTabOrder(BitBtn1, BitBtn3);
    setTabOrder(BitBtn3, BitBtn4);
    setTabOrder(BitBtn4, BitBtn2);
    setTabOrder(BitBtn2, RadioButtonTab);
    setTabOrder(RadioButtonTab, RadioButtonComma);
    setTabOrder(RadioButtonComma, RadioButtonSemicolon);
    setTabOrder(RadioButtonSemicolon, RadioButtonBlank);
    setTabOrder(RadioButtonBlank, RadioButtonOther);
    setTabOrder(RadioButtonOther, EditOtherDelimit);
    setTabOrder(EditOtherDelimit, CheckBoxOpenFrames);
    setTabOrder(CheckBoxOpenFrames, CheckBoxWhitespaceTables);
    setTabOrder(CheckBoxWhitespaceTables, CheckBoxTablesOnly);
    setTabOrder(CheckBoxTablesOnly, CheckBoxDrawTables);
    setTabOrder(CheckBoxDrawTables, RadioButtonFormatText);
    setTabOrder(RadioButtonFormatText, RadioButtonFormatCsv);
    setTabOrder(RadioButtonFormatCsv, RadioButtonFormatJson);
    setTabOrder(RadioButtonFormatJson, RadioButtonFormatXlsx);
    setTabOrder(RadioButtonFormatXlsx, EditPages);
    setTabOrder(EditPages, EditOutputFolder);
    setTabOrder(EditOutputFolder, ButtonBrowseOutputFolder);
    // The dialog is centred after its size is fixed, so the frame used for centring already has
    // its final size.
    CentreOnScreen(this);
}

void TFormMain::BuildButtons()
{
    // The four buttons share one row at y 64 and are 65 high; Batch Convert is 105 wide against 97
    // for the others.
    BitBtn1 = MakeBigButton(this, "BitBtn1", "Batch Convert", QStyle::SP_DialogOpenButton,
                            {16, 64, 105, 65});
    BitBtn3 = MakeBigButton(this, "BitBtn3", "Exit", QStyle::SP_DialogCloseButton, {464, 64, 97, 65});
    BitBtn4 = MakeBigButton(this, "BitBtn4", "Help", QStyle::SP_DialogHelpButton, {168, 64, 97, 65});
    BitBtn2 = MakeBigButton(this, "BitBtn2", "About", QStyle::SP_MessageBoxInformation,
                            {312, 64, 97, 65});
    connect(BitBtn1, &QToolButton::clicked, this, [this] { BitBtn1Click(); });
    // Exit rejects the dialog, so the caller sees it closed with no batch chosen.
    connect(BitBtn3, &QToolButton::clicked, this, [this] { reject(); });
    connect(BitBtn4, &QToolButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
}

void TFormMain::BuildDelimiterPanel()
{
    // Qt's auto-exclusive radio buttons exclude one another among siblings of the same parent, so
    // this frame is what makes the five delimiter choices one group.
    PanelDelimit = Named(new QFrame(this), "PanelDelimit", {8, 136, 561, 33});
    PanelDelimit->setFrameShape(QFrame::NoFrame);
    Label8 = Named(new QLabel(QStringLiteral("Delimit Sign:"), PanelDelimit), "Label8", {8, 8, 72, 13});
    Label8->setMinimumWidth(Label8->sizeHint().width());  // grows to its caption, like an autosized label
    RadioButtonTab = MakeRadio(PanelDelimit, "RadioButtonTab", "Tab", {88, 8, 57, 17});
    RadioButtonComma = MakeRadio(PanelDelimit, "RadioButtonComma", "Comma", {144, 8, 65, 17});
    RadioButtonSemicolon =
        MakeRadio(PanelDelimit, "RadioButtonSemicolon", "Semicolon", {216, 8, 89, 17});
    RadioButtonBlank = MakeRadio(PanelDelimit, "RadioButtonBlank", "Blank", {312, 8, 65, 17});
    RadioButtonOther = MakeRadio(PanelDelimit, "RadioButtonOther", "Other", {384, 8, 57, 17});
    // Tab starts checked, matching the tab delimiter that BatchOptions has by default.
    RadioButtonTab->setChecked(true);
    // The edit is never disabled, but its text counts only when Other is checked.
    EditOtherDelimit = Named(new QLineEdit(PanelDelimit), "EditOtherDelimit", {440, 5, 89, 21});
}

void TFormMain::BuildLinks()
{
    // A zero-sized rectangle followed by adjustSize fits the label to its text at the given
    // top-left corner.
    Label2 = Named(new QLabel(QString::fromLatin1(kCopyright), this), "Label2", {16, 168, 0, 0});
    Label2->adjustSize();
    Label3 = Named(new ClickLabel(QString::fromLatin1(kMakerWebSite), this), "Label3", {240, 168, 0, 0});
    QFont link = Label3->font();
    link.setUnderline(true);
    Label3->setFont(link);
    Label3->setCursor(Qt::PointingHandCursor);
    Label3->adjustSize();
    // The handler is attached after the label is built; ClickLabel calls it only when it is set.
    Label3->onClick = [this] { Label3Click(); };
}

void TFormMain::BuildOutputOptions()
{
    // Lies below the client area and is never shown; nothing reads it. It
    // shows the fixed image settings.
    GroupBox1 = Named(new QGroupBox(QStringLiteral("Output Option"), this), "GroupBox1",
                      {16, 208, 537, 81});
    new QLabel(QStringLiteral("Image Output Format"), GroupBox1);
    auto* convertImage = new QCheckBox(QStringLiteral("Convert Image"), GroupBox1);
    convertImage->setObjectName(QStringLiteral("CheckBoxConvertImage"));
    convertImage->setChecked(true);
    auto* combine = new QCheckBox(QStringLiteral("Combine Paragraph"), GroupBox1);
    combine->setObjectName(QStringLiteral("CheckBoxCombineParagraph"));
    auto* imageType = new QComboBox(GroupBox1);
    imageType->setObjectName(QStringLiteral("ComboBoxImageType"));
    imageType->addItems({QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("jpg")});
    // The doubled ampersand shows one "&", since a single one would mark a keyboard mnemonic.
    auto* headerFooter = new QCheckBox(QStringLiteral("Off Page Header && Footer"), GroupBox1);
    headerFooter->setChecked(true);
    headerFooter->setEnabled(false);
    GroupBox1->setVisible(false);
}

void TFormMain::BuildBatchOptions()
{
    // Below the links, in two columns; every box starts unchecked and the
    // folder empty each time the dialog opens.
    PanelOptions = Named(new QFrame(this), "PanelOptions", {8, 184, 561, 105});
    PanelOptions->setFrameShape(QFrame::NoFrame);
    CheckBoxOpenFrames = MakeCheckBox(PanelOptions, "CheckBoxOpenFrames", "Find tables with open sides",
                                      {8, 8, 272, 17});
    CheckBoxWhitespaceTables = MakeCheckBox(PanelOptions, "CheckBoxWhitespaceTables",
                                            "Find tables without rules", {288, 8, 265, 17});
    CheckBoxTablesOnly = MakeCheckBox(PanelOptions, "CheckBoxTablesOnly", "Write the tables only",
                                      {8, 32, 272, 17});
    CheckBoxDrawTables = MakeCheckBox(PanelOptions, "CheckBoxDrawTables", "Draw each page's tables",
                                      {8, 56, 272, 17});
    // The label at y 59 against the edit at 54 roughly centres the 13-pixel text on the 21-pixel
    // edit.
    LabelPages = Named(new QLabel(QStringLiteral("Pages:"), PanelOptions), "LabelPages", {288, 59, 44, 13});
    LabelPages->setMinimumWidth(LabelPages->sizeHint().width());
    EditPages = Named(new QLineEdit(PanelOptions), "EditPages", {336, 54, 217, 21});
    // The placeholder shows the accepted syntax only while the edit is empty.
    EditPages->setPlaceholderText(QStringLiteral("all, or say 1,3-5,8-"));
    LabelOutputFolder = Named(new QLabel(QStringLiteral("Output folder:"), PanelOptions), "LabelOutputFolder",
                              {8, 83, 88, 13});
    LabelOutputFolder->setMinimumWidth(LabelOutputFolder->sizeHint().width());
    EditOutputFolder = Named(new QLineEdit(PanelOptions), "EditOutputFolder", {104, 80, 360, 21});
    EditOutputFolder->setPlaceholderText(QStringLiteral("beside each PDF"));
    ButtonBrowseOutputFolder = Named(new QPushButton(QStringLiteral("Browse..."), PanelOptions),
                                     "ButtonBrowseOutputFolder", {472, 79, 81, 23});
    connect(ButtonBrowseOutputFolder, &QPushButton::clicked, this,
            [this] { ButtonBrowseOutputFolderClick(); });
    BuildFormatChoice();
}

void TFormMain::BuildFormatChoice()
{
    // The right column's second and third rows, a panel of its own so that
    // its buttons exclude one another and not the delimiter's; the text file
    // is checked each time the dialog opens.
    PanelFormat = Named(new QFrame(PanelOptions), "PanelFormat", {288, 32, 265, 41});
    PanelFormat->setFrameShape(QFrame::NoFrame);
    LabelFormat = Named(new QLabel(QStringLiteral("Write the output as:"), PanelFormat), "LabelFormat",
                        {0, 2, 265, 13});
    RadioButtonFormatText = MakeRadio(PanelFormat, "RadioButtonFormatText", "Text", {0, 24, 57, 17});
    RadioButtonFormatCsv = MakeRadio(PanelFormat, "RadioButtonFormatCsv", "CSV", {64, 24, 57, 17});
    RadioButtonFormatJson = MakeRadio(PanelFormat, "RadioButtonFormatJson", "JSON", {128, 24, 57, 17});
    RadioButtonFormatXlsx = MakeRadio(PanelFormat, "RadioButtonFormatXlsx", "XLSX", {192, 24, 65, 17});
    RadioButtonFormatText->setChecked(true);
}

OutputFormat TFormMain::CheckedFormat() const
{
    // Text is the fallback whenever CSV, JSON and XLSX are all unchecked.
    if (RadioButtonFormatCsv->isChecked())
        return OutputFormat::kCsv;
    if (RadioButtonFormatJson->isChecked())
        return OutputFormat::kJson;
    if (RadioButtonFormatXlsx->isChecked())
        return OutputFormat::kXlsx;
    return OutputFormat::kText;
}

std::string TFormMain::CheckedDelimiter() const
{
    if (RadioButtonTab->isChecked())
        return "\t";
    if (RadioButtonComma->isChecked())
        return ",";
    if (RadioButtonSemicolon->isChecked())
        return ";";
    if (RadioButtonBlank->isChecked())
        return " ";
    // Other, the one left: the edit's text exactly as typed, even empty.
    return EditOtherDelimit->text().toStdString();
}

void TFormMain::BitBtn1Click()
{
    // A page list that cannot be read is named before any file is chosen.
    std::vector<PageSpan> pages;
    // ReadPageRanges answers a reason or an empty string. On a reason the warning shows "Pages: "
    // and that reason, and the method returns with the main dialog still open; `pages` here only
    // serves the check.
    if (const std::string reason = ReadPageRanges(EditPages->text().toStdString(), pages); !reason.empty()) {
        QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kProductTitle),
                        QStringLiteral("Pages: ") + QString::fromStdString(reason), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("PagesBox"));
        box.exec();
        return;
    }
    // With no open dialog, or when it is cancelled, the main dialog stays open and nothing is
    // saved.
    if (!PdfOpenDialog || PdfOpenDialog->exec() != QDialog::Accepted)
        return;
    // The delimiter is read at acceptance, and ChosenOptions returns this saved value rather than
    // the radios' later state.
    DelimitSign = CheckedDelimiter();
    accept();
}

BatchOptions TFormMain::ChosenOptions() const
{
    BatchOptions options;
    options.delimiter = DelimitSign;
    options.openFrames = CheckBoxOpenFrames->isChecked();
    options.whitespaceTables = CheckBoxWhitespaceTables->isChecked();
    options.tablesOnly = CheckBoxTablesOnly->isChecked();
    options.format = CheckedFormat();
    options.drawTables = CheckBoxDrawTables->isChecked();
    // encodeName gives the folder in the local file system's 8-bit encoding, so it reaches the
    // engine as bytes usable in file calls.
    options.outputFolder = QFile::encodeName(EditOutputFolder->text()).toStdString();
    // Checked by "Batch Convert"; text that is no list chooses every page.
    ReadPageRanges(EditPages->text().toStdString(), options.pages);
    return options;
}

void TFormMain::ButtonBrowseOutputFolderClick()
{
    // The browser opens at the typed folder. Accepting replaces the edit's text with the first
    // path selected; cancelling leaves the text unchanged.
    QFileDialog dialog(this, QStringLiteral("Output folder"), EditOutputFolder->text());
    dialog.setObjectName(QStringLiteral("OutputFolderDialog"));
    // Qt's own dialog is used here, as for the PDF open dialog, not the platform's native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EditOutputFolder->setText(dialog.selectedFiles().constFirst());
}

void TFormMain::BitBtn2Click()
{
    // The box is modal, and its text from AboutText is decoded as UTF-8.
    QMessageBox about(QMessageBox::NoIcon, QStringLiteral("About LV-Gridwise"),
                      QString::fromUtf8(AboutText()), QMessageBox::Ok, this);
    about.setObjectName(QStringLiteral("AboutBox"));
    about.exec();
}

void TFormMain::BitBtn4Click()
{
    // HelpPath is decoded from the local 8-bit encoding, the reverse of encodeName, and opened as
    // a file URL by the desktop's handler.
    OpenQuietly(QUrl::fromLocalFile(QFile::decodeName(HelpPath.c_str())));
}

void TFormMain::Label3Click()
{
    OpenQuietly(QUrl(QString::fromLatin1(kMakerWebSite)));
}

QFileDialog* CreatePdfOpenDialog()
{
    // The dialog has no parent, so nothing deletes it with another widget; whoever takes the
    // pointer must.
    auto* dialog = new QFileDialog(nullptr);
    dialog->setObjectName(QStringLiteral("PdfOpenDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // ExistingFiles lets several existing files be chosen at once, and the filter lists only names
    // matching *.pdf.
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(QStringLiteral("Pdf files (*.pdf)"));
    return dialog;
}

std::string AboutText()
{
    return std::string(kProductTitle) + "\n\nSupport URL:" + kSupportUrl + "\nEmail:" +
           kSupportEmail + "\n\n" + kCopyright;
}

}  // namespace gridwise
