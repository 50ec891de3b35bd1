/*
 * Test helpers that act on the engine's windows from queued callbacks, since showing a modal
 * window blocks the caller until it closes. WhenShown posts an action that the next running event
 * loop, usually a modal one, executes. Windows are found among visible top-level widgets by object
 * name. When a window or control is not found, Bail records a gtest failure and rejects every
 * visible dialog, so the blocked exec calls return and the test ends instead of hanging.
 */
#include "dialog_driver.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace gridwise_test {

void WhenShown(std::function<void()> action)
{
    // A zero-delay timer with qApp as context fires when any event loop next processes timers,
    // including one started inside a modal exec.
    QTimer::singleShot(0, qApp, std::move(action));
}

QWidget* VisibleWindow(const char* objectName)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(objectName))
            return w;
    return nullptr;
}

int TopLevelCount()
{
    return int(QApplication::topLevelWidgets().size());
}

namespace {

// Records the failure and ends every modal loop, so the test goes on
// instead of waiting for a person.
void Bail(const std::string& what)
{
    ADD_FAILURE() << what;
    // Rejecting each visible QDialog makes its exec return, unwinding nested modal loops.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
            dialog->reject();
}

QFileDialog* ShowingFileDialog()
{
    auto* dialog = qobject_cast<QFileDialog*>(VisibleWindow("PdfOpenDialog"));
    if (!dialog)
        Bail("no file dialog is showing");
    return dialog;
}

}  // namespace

void ChooseFiles(const std::vector<std::string>& paths)
{
    QFileDialog* dialog = ShowingFileDialog();
    if (!dialog)
        return;
    QString typed;
    // Each path is quoted and followed by a space, keeping the given order: {"/a.pdf", "/b.pdf"}
    // becomes "\"/a.pdf\" \"/b.pdf\"" once trimmed.
    for (const std::string& path : paths)
        typed += QLatin1Char('"') + QString::fromStdString(path) + QLatin1String("\" ");
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit)
        return Bail("the file dialog has no file name edit");
    edit->setText(typed.trimmed());
    // Calls the dialog's accept slot by name, as pressing Open would.
    QMetaObject::invokeMethod(dialog, "accept");
}

void CancelFileDialog()
{
    if (QFileDialog* dialog = ShowingFileDialog())
        dialog->reject();
}

void Press(QWidget* window, const char* buttonName)
{
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
    if (!button)
        return Bail(std::string("no button ") + buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void BatchConvert(const char* radioButton, const QString& otherText,
                  const std::vector<std::string>& files)
{
    QWidget* form = VisibleWindow("FormMain");
    if (!form)
        return Bail("the main dialog is not showing");
    Press(form, radioButton);
    auto* edit = form->findChild<QLineEdit*>(QStringLiteral("EditOtherDelimit"));
    edit->clear();
    edit->insert(otherText);
    // Queued before the press, because pressing BitBtn1 opens the file dialog and blocks in its
    // loop. An empty list cancels that dialog instead of choosing files.
    WhenShown([files] {
        if (files.empty())
            CancelFileDialog();
        else
            ChooseFiles(files);
    });
    Press(form, "BitBtn1");
}

}  // namespace gridwise_test
