/*
 * Shows the host's open documents as tabs and its plug-in menus in a Qt main window. MainWindow
 * sets listeners on the host's menu bar and document list in its constructor and clears them in
 * its destructor. A menu change schedules one rebuild from the event loop. A document opening or
 * closing adds or removes a DocumentView tab, kept in views_ under its OpenDocument. Each view
 * reads its document's first page on its first paint and draws the page scaled to fit.
 */
#include "main_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "ASExcept.h"

namespace pdfhost {
namespace {

// A document's name, page count and first page, drawn from the elements the
// host hands to plug-ins: rules and path boxes as lines, areas shaded, text
// runs at their places.
class DocumentView : public QWidget {
public:
    // Holds a reference, so the view must be deleted before its document goes, which
    // documentChanged does.
    explicit DocumentView(const Document& document) : document_(document) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const int pages = document_.pageCount();
        painter.drawText(QRect(8, 4, width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QFileInfo(QString::fromStdString(document_.path())).fileName() +
                             tr(" \u2014 %n page(s)", nullptr, pages));
        // A document without pages shows only its title line, and readPage(0) is never tried.
        if (pages == 0) return;
        // The first page is read once: after success page_ holds it, and after a failure error_ is
        // non-empty, so a repaint does not retry the read.
        if (!page_ && error_.isEmpty()) readFirstPage();
        const QRect area = rect().adjusted(8, 28, -8, -8);
        if (!page_) {
            painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, error_);
            return;
        }
        drawPage(painter, area);
    }

private:
    void readFirstPage() {
        try {
            page_ = document_.readPage(0);
        } catch (const std::exception& error) {
            error_ = QString::fromStdString(error.what());
        }
    }

    void drawPage(QPainter& painter, const QRect& area) {
        const Rect& box = page_->box;
        // The page box has top above bottom (v grows upward); clamping to 1 keeps a degenerate box
        // from dividing by zero below.
        const double pageWidth = std::max(1.0, box.right - box.left);
        const double pageHeight = std::max(1.0, box.top - box.bottom);
        // Fits both sides: a 612 by 792 page in an 884 by 664 area gives min(1.44, 0.84) = 0.84,
        // so the page is drawn about 513 by 664.
        const double scale = std::min(area.width() / pageWidth, area.height() / pageHeight);
        // Centred across the area and aligned to its top.
        const QPointF origin(area.x() + (area.width() - pageWidth * scale) / 2, area.y());
        const auto map = [&](double h, double v) {
            // The vertical axis is flipped: v equal to box.top maps to the top of the area, and
            // lower v goes further down.
            return origin + QPointF((h - box.left) * scale, (box.top - v) * scale);
        };
        const auto mapRect = [&](const Rect& r) { return QRectF(map(r.left, r.top), map(r.right, r.bottom)); };
        painter.fillRect(QRectF(map(box.left, box.top), map(box.right, box.bottom)), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Element& element : page_->elements) {
            if (element.kind == kPathElement) {
                // Pen width 0 is Qt's one-pixel cosmetic pen; a paint of 0 is drawn light grey,
                // any other paint black.
                painter.setPen(QPen(element.paint == 0 ? Qt::lightGray : Qt::black, 0));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(mapRect(element.box));
            } else if (element.kind == kTextElement) {
                painter.setPen(Qt::black);
                for (const TextRun& run : element.runs) {
                    const double height = std::abs(run.quad.tl.v - run.quad.bl.v) * scale;
                    // Runs under one pixel tall are skipped.
                    if (height < 1) continue;
                    QFont font = painter.font();
                    // The font gets three quarters of the run's height and the baseline rises by a
                    // quarter: a 20-pixel run gets a 15-pixel font drawn 5 pixels above its
                    // bottom-left corner.
                    font.setPixelSize(std::max(1, static_cast<int>(height * 0.75)));
                    painter.setFont(font);
                    const QPointF baseline = map(run.quad.bl.h, run.quad.bl.v) - QPointF(0, height / 4);
                    painter.drawText(baseline, QString::fromStdString(run.text));
                }
            } else {
                // Any other kind of element is shaded with translucent black at alpha 24.
                painter.fillRect(mapRect(element.box), QColor(0, 0, 0, 24));
            }
        }
    }

    const Document& document_;
    std::optional<PageContent> page_;
    QString error_;
};

}  // namespace

MainWindow::MainWindow(Host& host) : host_(host), tabs_(new QTabWidget(this)) {
    setWindowTitle(QStringLiteral("pdfhost"));
    resize(900, 700);
    tabs_->setTabsClosable(true);
    tabs_->setDocumentMode(true);
    setCentralWidget(tabs_);
    connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int index) {
        // closeCurrentDocument works on the current tab, so the tab whose close button was pressed
        // is selected first.
        tabs_->setCurrentIndex(index);
        closeCurrentDocument();
    });
    host_.menubar().setChangeListener([this] { scheduleRebuild(); });
    host_.documents().setListener([this](OpenDocument& document, bool opened) { documentChanged(document, opened); });
    // Documents the host already holds get their tabs here, since the listener only hears of later
    // openings.
    for (OpenDocument* document : host_.documents().openDocuments()) documentChanged(*document, true);
    rebuildMenus();
}

MainWindow::~MainWindow() {
    // Cleared so that the host never calls into a destroyed window.
    host_.menubar().setChangeListener(nullptr);
    host_.documents().setListener(nullptr);
}

void MainWindow::openDocuments(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        try {
            host_.documents().open(path);
        } catch (const ASHostException& error) {
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.what()));
        }
    }
}

// Menus change while plug-ins run, possibly from the very action being
// triggered, so the rebuild waits for the event loop and old menus are
// deleted only when control returns to it.
void MainWindow::scheduleRebuild() {
    // Many changes before the event loop runs collapse into a single rebuild.
    if (rebuildPending_) return;
    rebuildPending_ = true;
    QTimer::singleShot(0, this, [this] { rebuildMenus(); });
}

void MainWindow::rebuildMenus() {
    rebuildPending_ = false;
    menuBar()->clear();
    // deleteLater rather than delete, since the action being triggered may sit in one of these
    // menus.
    for (QMenu* menu : menus_) menu->deleteLater();
    menus_.clear();

    QMenu* file = menuBar()->addMenu(tr("&File"));
    menus_.push_back(file);
    file->addAction(tr("&Open..."), QKeySequence::Open, this, [this] { openFromDialog(); });
    file->addAction(tr("&Close"), QKeySequence::Close, this, [this] { closeCurrentDocument(); });
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, [this] { close(); });

    // Recurses into submenus; the menus made by addMenu belong to their parent menu and go with
    // it.
    std::function<void(QMenu*, const Menu&)> fill = [&](QMenu* target, const Menu& menu) {
        for (const MenuItem* item : menu.items) {
            const QString title = QString::fromStdString(item->title);
            if (item->submenu) {
                fill(target->addMenu(title), *item->submenu);
            } else {
                QAction* action = target->addAction(title, this, [this, item] { runCommand(item); });
                // The action's objectName is the item's name, while its text is the item's title.
                action->setObjectName(QString::fromStdString(item->name));
            }
        }
    };
    for (const Menu* menu : host_.menubar().menus()) {
        QMenu* added = menuBar()->addMenu(QString::fromStdString(menu->title));
        added->setObjectName(QString::fromStdString(menu->name));
        menus_.push_back(added);
        fill(added, *menu);
    }
}

void MainWindow::runCommand(const MenuItem* item) {
    // Only an error is reported; a command that returns no error shows nothing.
    if (auto error = host_.runCommand(*item)) {
        QMessageBox::critical(this, windowTitle(),
                              tr("The command \"%1\" ended with an error:\n%2")
                                  .arg(QString::fromStdString(item->title), QString::fromStdString(*error)));
    }
}

void MainWindow::documentChanged(OpenDocument& document, bool opened) {
    if (opened) {
        auto* view = new DocumentView(*document.document);
        views_[&document] = view;
        const QString name = QFileInfo(QString::fromStdString(document.document->path())).fileName();
        tabs_->setCurrentIndex(tabs_->addTab(view, name));
        return;
    }
    auto found = views_.find(&document);
    // A close for a document without a view is ignored.
    if (found == views_.end()) return;
    // The tab is removed before its widget is deleted.
    tabs_->removeTab(tabs_->indexOf(found->second));
    delete found->second;  // it refers to the document, which is about to go
    views_.erase(found);
}

void MainWindow::closeCurrentDocument() {
    QWidget* current = tabs_->currentWidget();
    // Finds the document by its view; with no tabs the current widget is null and nothing is
    // closed.
    for (const auto& [document, view] : views_) {
        if (view == current) {
            // The tab is not removed here; that happens only in documentChanged.
            host_.documents().close(document);
            return;
        }
    }
}

void MainWindow::openFromDialog() {
    QFileDialog dialog(this, tr("Open"), QString(), tr("Pdf files (*.pdf)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Uses Qt's own widget dialog rather than the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A cancelled dialog opens nothing.
    if (!dialog.exec()) return;
    std::vector<std::string> paths;
    for (const QString& file : dialog.selectedFiles()) paths.push_back(file.toStdString());
    openDocuments(paths);
}

}  // namespace pdfhost
