#include "unattended.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdio>

#include "alerts.h"
#include "status_line.h"

namespace pdfhost {
namespace {

// The windows a person could act on now.
QList<QWidget*> reachableWindows() {
    if (QWidget* modal = QApplication::activeModalWidget()) return {modal};
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) windows.push_back(window);
    return windows;
}

template <typename T>
T* usableControl(QWidget* window, const std::string& name) {
    const QString objectName = QString::fromStdString(name);
    QList<T*> candidates = window->findChildren<T*>(objectName);
    if (auto* self = qobject_cast<T*>(window); self && self->objectName() == objectName)
        candidates.prepend(self);
    for (T* control : candidates)
        if (control->isVisible() && control->isEnabled()) return control;
    return nullptr;
}

QWidget* findTarget(const Answer& answer) {
    for (QWidget* window : reachableWindows()) {
        QWidget* found = nullptr;
        switch (answer.kind) {
        case Answer::Kind::kFiles: found = qobject_cast<QFileDialog*>(window); break;
        case Answer::Kind::kType: found = usableControl<QLineEdit>(window, answer.object); break;
        case Answer::Kind::kCheck:
        case Answer::Kind::kPress: found = usableControl<QAbstractButton>(window, answer.object); break;
        }
        if (found) return found;
    }
    return nullptr;
}

std::string windowName(const QWidget* window) {
    std::string name = "\"";
    name += window->windowTitle().toStdString();
    name += '"';
    if (!window->objectName().isEmpty()) {
        name += " (";
        name += window->objectName().toStdString();
        name += ')';
    }
    return name;
}

void closeModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

void pressDefaultButton(QMessageBox* box) {
    QAbstractButton* button = box->defaultButton();
    if (!button && !box->buttons().isEmpty()) button = box->buttons().front();
    if (button) {
        button->click();
    } else {
        box->reject();
    }
}

// A progress bar as "[done/total]".
std::string barText(const QProgressBar& bar) {
    std::string text = "[";
    text += std::to_string(std::max(0, bar.value() - bar.minimum()));
    text += '/';
    text += std::to_string(bar.maximum() - bar.minimum());
    text += ']';
    return text;
}

}  // namespace

WindowAnswerer::WindowAnswerer(std::vector<Answer> answers, std::chrono::milliseconds timeout,
                               std::ostream& errors, PrintedAlerts* alerts)
    : answers_(std::move(answers)), timeout_(timeout), errors_(errors), alerts_(alerts),
      waitingSince_(Clock::now()) {
    qApp->installEventFilter(this);
    deadline_.setSingleShot(true);
    // The check is made from a single shot as every other step: pressing a
    // button may run a modal window for as long as the answers take.
    connect(&deadline_, &QTimer::timeout, this, [this] { schedule(); });
}

WindowAnswerer::~WindowAnswerer() { qApp->removeEventFilter(this); }

void WindowAnswerer::finish() {
    deadline_.stop();
    if (failed_ || next_ >= answers_.size()) return;
    std::string unused;
    for (size_t i = next_; i < answers_.size(); ++i) unused += (unused.empty() ? "" : ", ") + describe(answers_[i]);
    fail("answers left unused: " + unused);
}

// A window coming up may be one to answer. While answers are left, so may a
// control shown or enabled in a window that is already up.
bool WindowAnswerer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::EnabledChange) && watched->isWidgetType()) {
        const bool window = static_cast<QWidget*>(watched)->isWindow();
        if ((window && type == QEvent::Show) || next_ < answers_.size()) schedule();
    }
    return false;
}

// The step runs from the event loop, after the event being handled now and
// its consequences: a window shown is then fully up, and a dialog closed by
// an answer has left its event loop.
void WindowAnswerer::schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        advance();
    });
}

// Carries out at most one answer, then looks for the next one in a step of
// its own. Pressing a button may open a modal window whose own event loop
// runs the steps for the answers after it; the state lives in the members,
// so each answer is used once.
void WindowAnswerer::advance() {
    if (failed_) {
        closeAfterFailure();
        return;
    }
    if (next_ < answers_.size()) {
        if (QWidget* target = findTarget(answers_[next_])) {
            const Answer answer = answers_[next_++];
            waitingSince_ = Clock::now();
            carryOut(answer, target);
            schedule();
            return;
        }
    }
    watchModalWindow();
}

// Closes the modal windows one step at a time, each from the event loop of
// the one under it. A window that refuses to close is tried again after the
// timeout rather than at once, so that the run never spins.
void WindowAnswerer::closeAfterFailure() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    closeModalWindow();
    if (QApplication::activeModalWidget() == modal) {
        deadline_.start(timeout_);
    } else if (QApplication::activeModalWidget()) {
        schedule();
    }
}

void WindowAnswerer::watchModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        waitingFor_ = nullptr;
        deadline_.stop();
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (alerts_) alerts_->report(box->text().toStdString());
        waitingSince_ = Clock::now();
        pressDefaultButton(box);
        schedule();
        return;
    }
    if (modal != waitingFor_) {
        waitingFor_ = modal;
        waitingSince_ = Clock::now();
    }
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - waitingSince_);
    if (waited < timeout_) {
        deadline_.start(timeout_ - waited);
        return;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeout_.count() / 1000.0);
    std::string reason = "the window " + windowName(modal) + " got no answer within " + seconds + " s: ";
    reason += next_ < answers_.size() ? "it has nothing for " + describe(answers_[next_]) : "no answer was left for it";
    fail(reason);
    closeAfterFailure();
}

void WindowAnswerer::carryOut(const Answer& answer, QWidget* target) {
    switch (answer.kind) {
    case Answer::Kind::kCheck: {
        auto* button = static_cast<QAbstractButton*>(target);
        if (!button->isCheckable()) {
            fail(answer.object + " cannot be checked: it is a push button");
            return;
        }
        if (!button->isChecked()) button->click();
        return;
    }
    case Answer::Kind::kType: {
        auto* edit = static_cast<QLineEdit*>(target);
        edit->setFocus();
        edit->clear();
        edit->insert(QString::fromStdString(answer.text));
        return;
    }
    case Answer::Kind::kPress: static_cast<QAbstractButton*>(target)->click(); return;
    case Answer::Kind::kFiles: answerFileDialog(answer, target); return;
    }
}

// Qt's own file dialog takes several files from several folders, in order,
// from its file name field as quoted absolute paths, when no file of its list
// is selected. The field's signals stay blocked so that its completion does
// not select files of the current folder.
void WindowAnswerer::answerFileDialog(const Answer& answer, QWidget* target) {
    auto* dialog = static_cast<QFileDialog*>(target);
    QStringList quoted;
    for (const std::string& path : answer.files) {
        const QString file = QString::fromStdString(path);
        // A missing file would make the dialog open a message box of its own.
        if (!QFileInfo(file).isFile()) {
            fail("cannot answer the file dialog: " + path + " does not exist or is not a file");
            return;
        }
        if (file.contains(QLatin1Char('"'))) {
            fail("cannot answer the file dialog with " + path + ": its name contains a double quote");
            return;
        }
        quoted.push_back(QLatin1Char('"') + file + QLatin1Char('"'));
    }
    auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameEdit) {
        fail("cannot answer the file dialog " + windowName(dialog) + ": it has no file name field");
        return;
    }
    for (auto* view : dialog->findChildren<QAbstractItemView*>())
        if (view->selectionModel()) view->selectionModel()->clearSelection();
    {
        const QSignalBlocker blocker(nameEdit);
        nameEdit->setText(quoted.join(QLatin1Char(' ')));
    }
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, which reads the field
}

void WindowAnswerer::fail(const std::string& reason) {
    if (failed_) return;
    failed_ = true;
    errors_ << "pdfhost: " << reason << std::endl;
}

namespace {

class IconlessStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const override { return {}; }
};

// Gives a file dialog's list no icons and no types: working out a file's
// type reads the file, for every entry of the folder the dialog lists.
class TypelessFileIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType) const override { return {}; }
    QIcon icon(const QFileInfo&) const override { return {}; }
    QString type(const QFileInfo&) const override { return {}; }
};

}  // namespace

UnpaintedWindows::UnpaintedWindows()
    : previousStyle_(QApplication::style()->name()), fileIcons_(std::make_unique<TypelessFileIcons>()) {
    QApplication::setStyle(new IconlessStyle(previousStyle_));
    qApp->installEventFilter(this);
}

UnpaintedWindows::~UnpaintedWindows() {
    qApp->removeEventFilter(this);
    QApplication::setStyle(previousStyle_);
}

// Only the window's flag is set here, before it is painted for the first
// time; updates left off on a window stay off on all its children.
bool UnpaintedWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) widget->setUpdatesEnabled(false);
        if (auto* dialog = qobject_cast<QFileDialog*>(widget)) dialog->setIconProvider(fileIcons_.get());
    }
    return false;
}

std::string progressText() {
    std::string line;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        const QList<QProgressBar*> bars = window->findChildren<QProgressBar*>();
        if (std::none_of(bars.begin(), bars.end(), [](QProgressBar* bar) { return bar->isVisible(); })) continue;
        QList<QWidget*> parts;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (child->isVisible() && (qobject_cast<QLabel*>(child) || qobject_cast<QProgressBar*>(child)))
                parts.push_back(child);
        std::stable_sort(parts.begin(), parts.end(), [window](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(window, QPoint()), pb = b->mapTo(window, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        // The counts come first and the title (often a long path) last, so
        // that cutting the line to the terminal's width keeps the counts.
        std::string text;
        for (QWidget* part : parts) {
            if (auto* label = qobject_cast<QLabel*>(part)) {
                if (!label->text().isEmpty()) text += label->text().toStdString() + "  ";
            } else {
                text += barText(*static_cast<QProgressBar*>(part)) + "  ";
            }
        }
        text += window->windowTitle().toStdString();
        line += (line.empty() ? "" : "  |  ") + text;
    }
    return line;
}

ProgressMirror::ProgressMirror(StatusLine& line) : line_(line) {
    if (!line_.active()) return;
    qApp->installEventFilter(this);
    timer_.setInterval(200);
    connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
    timer_.start();
}

ProgressMirror::~ProgressMirror() {
    qApp->removeEventFilter(this);
    line_.end();
}

bool ProgressMirror::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        QTimer::singleShot(0, this, [this] { refresh(); });
    return false;
}

void ProgressMirror::refresh() {
    const std::string text = progressText();
    if (!text.empty()) line_.show(text);
}

}  // namespace pdfhost
