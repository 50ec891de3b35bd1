/*
 * Sends messages and event handling to Qt when a QApplication exists, and otherwise to standard
 * error or to nothing. PacedDispatch throttles DispatchMessages by remembering when it last ran.
 */
#include "messages.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace gridwise {

namespace {

constexpr const char* kMessageCaption = "LV-Gridwise V1.0";

}  // namespace

bool HaveGui()
{
    // A plain QCoreApplication, as in a console program, fails the cast, so it counts as headless.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void ShowMessage(const char* message)
{
    if (!HaveGui()) {
        std::fprintf(stderr, "%s\n", message);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, kMessageCaption, QString::fromUtf8(message),
                    QMessageBox::Ok);
    box.exec();
}

void DispatchMessages()
{
    if (HaveGui())
        QCoreApplication::processEvents();
}

void PacedDispatch::operator()()
{
    const auto now = std::chrono::steady_clock::now();
    if (last_ && now - *last_ < interval_)
        return;
    last_ = now;
    DispatchMessages();
}

}  // namespace gridwise
