/*
 * Builds a fixed-size, always-on-top progress window with a page bar and a file bar. The engine
 * drives it through free functions in batch order: open it with the file count, then for each
 * document a begin, a page count and one step per analysed page, then close it. Each document
 * resets the page counter the form keeps, while the file counter only grows. Every bar change goes
 * through SetBar, so it is painted at the next dispatch rather than at once.
 */
#include "show_process.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include "form_look.h"

namespace gridwise {

namespace {

constexpr int kClientWidth = 538;
constexpr int kClientHeight = 106;

QLabel* MakeLabel(QWidget* parent, const char* name, const char* caption, QRect geometry)
{
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

QProgressBar* MakeBar(QWidget* parent, const char* name, QRect geometry)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setGeometry(geometry);
    // The 0 to 100 range holds only until OpenProgress or BeginPages sets the real maximum.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

// QProgressBar paints itself at once (repaint) when a new value moves the
// drawn bar or a new range resets it. With its updates held during the
// change, letting them go only schedules a paint (update) for the next
// dispatch: a long run repaints as often as it dispatches, not once a page.
void SetBar(QProgressBar* bar, void (QProgressBar::*setter)(int), int value)
{
    bar->setUpdatesEnabled(false);
    (bar->*setter)(value);
    bar->setUpdatesEnabled(true);
}

QString Counted(const char* caption, long long value, long long total)
{
    // Example: caption "File Process:", 3 of 12 gives "File Process:3/12", with no space after the
    // colon.
    return QStringLiteral("%1%2/%3").arg(QString::fromLatin1(caption)).arg(value).arg(total);
}

}  // namespace

TFormShowProcess::TFormShowProcess()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormShowProcess"));
    setWindowTitle(QStringLiteral("FormShowProcess"));
    setFixedSize(kClientWidth, kClientHeight);
    setCursor(Qt::WaitCursor);
    ApplyFormLook(this, false);

    LabelPage = MakeLabel(this, "LabelPage", "LabelPage", {152, 8, 60, 15});
    LabelPageProcess = MakeLabel(this, "LabelPageProcess", "Page Process:", {0, 24, kClientWidth, 15});
    ProgressBarPage = MakeBar(this, "ProgressBarPage", {0, 39, kClientWidth, 27});
    LabelFileProcess = MakeLabel(this, "LabelFileProcess", "File Process:", {0, 66, kClientWidth, 15});
    ProgressBarFile = MakeBar(this, "ProgressBarFile", {0, 81, kClientWidth, 25});
    CentreOnScreen(this);
}

TFormShowProcess* OpenProgress(int32_t fileCount)
{
    // The form has no parent, so the caller owns it and must release it through CloseProgress.
    auto* form = new TFormShowProcess;
    SetBar(form->ProgressBarFile, &QProgressBar::setMaximum, fileCount);
    form->show();
    return form;
}

void BeginDocument(TFormShowProcess* form, std::string_view path)
{
    if (!form)
        return;
    form->setWindowTitle(QStringLiteral("Now Processing ") +
                         QFile::decodeName(QByteArray(path.data(), qsizetype(path.size()))));
    // Pre-increment: the first document shows 1 of fileCount, so the bar is full when the last
    // document begins.
    SetBar(form->ProgressBarFile, &QProgressBar::setValue, ++form->filePosition);
    form->pagePosition = 0;
    SetBar(form->ProgressBarPage, &QProgressBar::setValue, 0);
    form->LabelFileProcess->setText(
        Counted("File Process:", form->filePosition, form->ProgressBarFile->maximum()));
    form->LabelPageProcess->setText(QStringLiteral("Page Process:"));
}

void ShowPageArrival(TFormShowProcess* form, int32_t pageIndex)
{
    if (form)
        form->LabelPage->setText(QStringLiteral("Page%1").arg(int64_t(pageIndex) + 1));
}

void BeginPages(TFormShowProcess* form, int32_t pageCount)
{
    if (form)
        SetBar(form->ProgressBarPage, &QProgressBar::setMaximum, pageCount);
}

void PageAnalysed(TFormShowProcess* form, int32_t pageIndex, int32_t pageCount)
{
    if (!form)
        return;
    // The bar advances by the number of calls since BeginDocument, and the label by pageIndex.
    // When pages arrive in order, both read 1 for the first page.
    SetBar(form->ProgressBarPage, &QProgressBar::setValue, ++form->pagePosition);
    form->LabelPageProcess->setText(Counted("Page Process:", int64_t(pageIndex) + 1, pageCount));
}

void CloseProgress(TFormShowProcess* form)
{
    if (!form)
        return;
    // close() hides the window first; delete then frees it together with its child bars and
    // labels.
    form->close();
    delete form;
}

}  // namespace gridwise
