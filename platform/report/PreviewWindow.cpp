#include "platform/report/PreviewWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QShortcutEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/report/Printing.h"
#include "platform/report/ReportData.h"
#include "platform/services/Services.h"
#include "platform/ui/BuiltPicture.h"

// The preview's pictures, drawn into its resources at build time; outside the namespace, as the
// resource's own functions are.
static void loadPreviewPictures() {
  static const bool loaded = [] {
    Q_INIT_RESOURCE(torvane_report_pictures);
    return true;
  }();
  (void)loaded;
}

namespace report {

namespace {

constexpr int kPageGap = 16;

// The pages one under another, at the screen's own size of a point.
class PageView : public QWidget {
 public:
  PageView(std::shared_ptr<const Document> doc, QWidget* parent)
      : QWidget(parent), doc_(std::move(doc)) {
    setObjectName(QStringLiteral("PageView"));
    const QSize page = pagePixels();
    const int n = static_cast<int>(doc_->pages.size());
    setFixedSize(page.width() + 2 * kPageGap, n * (page.height() + kPageGap) + kPageGap);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const QSize page = pagePixels();
    for (size_t i = 0; i < doc_->pages.size(); ++i) {
      QRect target(kPageGap, kPageGap + static_cast<int>(i) * (page.height() + kPageGap),
                   page.width(), page.height());
      if (!target.intersects(visibleRegion().boundingRect())) continue;
      painter.fillRect(target, Qt::white);
      painter.setPen(Qt::black);
      painter.drawRect(target.adjusted(0, 0, -1, -1));
      paintPage(painter, doc_->pages[i], doc_->pageSize, QRectF(target));
    }
  }

 private:
  QSize pagePixels() const {
    const double perPoint = logicalDpiX() / 72.0;
    return QSize(static_cast<int>(doc_->pageSize.width() * perPoint),
                 static_cast<int>(doc_->pageSize.height() * perPoint));
  }

  std::shared_ptr<const Document> doc_;
};

}  // namespace

PreviewWindow::PreviewWindow(std::shared_ptr<const Document> doc, int copies, QWidget* parent)
    : QWidget(parent, Qt::Window), doc_(std::move(doc)), copies_(copies) {
  setObjectName(QStringLiteral("ReportPreview"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(doc_->title);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* toolbar = new QToolBar(this);
  toolbar->setObjectName(QStringLiteral("tbPreview"));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  QAction* printAction = toolbar->addAction(tr("&Print"), this, &PreviewWindow::print);
  printAction->setObjectName(QStringLiteral("actPrint"));
  // Ctrl+P only: Alt+P is the button's own access key, and the same key on both would cancel
  // each other out.
  printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  QAction* exportAction = toolbar->addAction(tr("&Export to PDF"), this, &PreviewWindow::exportPdf);
  exportAction->setObjectName(QStringLiteral("actExport"));
  // The suitcase that the reports' titles send the user to.
  loadPreviewPictures();
  exportAction->setIcon(QIcon(QPixmap::fromImage(ui::builtPicture(":/report/export.argb"))));
  for (QAction* action : {printAction, exportAction}) {
    // A tool bar's buttons show their captions without the access key and take no focus: these
    // show it, answer it and are reached by Tab.
    action->setIconText(action->text());
    QWidget* button = toolbar->widgetForAction(action);
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(this);
  }
  printButton_ = toolbar->widgetForAction(printAction);
  layout->addWidget(toolbar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("scrPages"));
  scroll->setBackgroundRole(QPalette::Dark);
  scroll->setAlignment(Qt::AlignHCenter);
  auto* view = new PageView(doc_, scroll);
  scroll->setWidget(view);
  layout->addWidget(scroll);

  QSize wanted(view->width() + 40, view->height() + toolbar->sizeHint().height() + 10);
  if (QScreen* s = screen()) wanted = wanted.boundedTo(s->availableSize() * 0.85);
  resize(wanted);
}

void PreviewWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (focusPlaced_) return;
  focusPlaced_ = true;
  // The keyboard starts on Print, with its focus frame showing.
  setAttribute(Qt::WA_KeyboardFocusChange);
  printButton_->setFocus(Qt::TabFocusReason);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
  // A button's access key presses it at once rather than after the button's press animation.
  if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
    if (auto* button = qobject_cast<QAbstractButton*>(watched); button && button->isEnabled()) {
      button->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (key == Qt::Key_Escape) {
      close();
      return;
    }
    // Enter presses the button that has the focus, as Space does.
    auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focused && focused->isEnabled()) {
      focused->click();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

void PreviewWindow::print() {
  printAfterDialog(reportPrint(*doc_, copies_));
}

void PreviewWindow::exportPdf() {
  const QString title = doc_->name();
  std::optional<std::string> path = askPdfFile("Export Report", title);
  if (!path) return;
  if (!writePdf(*doc_, QString::fromStdString(*path)))
    svc::services().msgBox("The report " + inQuotes(title.toStdString()) +
                               " could not be written to " + inQuotes(*path) + ".",
                           svc::style::Critical, kErrorTitle);
}

}  // namespace report
