/*
 * Gives engine windows their shared look and centres them. Font and palette are set on the window
 * itself, so children without their own settings inherit them. A default QFont is the application
 * font, here resized to 12 pixels.
 */
#include "form_look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace gridwise {

void ApplyFormLook(QWidget* window, bool bold)
{
    QFont font;
    font.setPixelSize(12);
    font.setBold(bold);
    window->setFont(font);
    QPalette colours = window->palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    colours.setColor(QPalette::ButtonText, Qt::blue);
    window->setPalette(colours);
}

void CentreOnScreen(QWidget* window)
{
    // With no primary screen the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

}  // namespace gridwise
