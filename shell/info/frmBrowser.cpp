#include "shell/info/frmBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <algorithm>

#include "core/settings/Settings.h"
#include "platform/ui/Twips.h"

namespace info {

namespace {

using ui::pixelsToTwips;
using ui::twipsToPixels;

constexpr int kInnerWidthTwips = 9780;
constexpr int kInnerHeightTwips = 12930;
constexpr int kViewLeftTwips = 45;
constexpr int kViewTopTwips = 15;
constexpr int kViewMarginTwips = 100;

QPointer<frmBrowser> openWindow;

}  // namespace

frmBrowser::frmBrowser(const QString& documentPath, QWidget* parent)
    : QWidget(parent,
              // Sizeable, maximise and close but no minimise; a tool window stays off the
              // taskbar.
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      document_(new QPdfDocument(this)),
      view_(new QPdfView(this)) {
  setObjectName("frmBrowser");
  setWindowTitle("Torvane Help");
  setAttribute(Qt::WA_DeleteOnClose);
  view_->setObjectName("brwWebBrowser");
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  view_->setDocument(document_);
  resize(twipsToPixels(kInnerWidthTwips), twipsToPixels(kInnerHeightTwips));
  layoutView();

  // The caption becomes the name of the document once it has loaded.
  const QString name = QFileInfo(documentPath).fileName();
  connect(document_, &QPdfDocument::statusChanged, this, [this, name](QPdfDocument::Status s) {
    if (s == QPdfDocument::Status::Ready) setWindowTitle(name);
  });
  document_->load(documentPath);
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutView();
}

void frmBrowser::layoutView() {
  const int width = std::max(0, pixelsToTwips(this->width()) - kViewMarginTwips);
  const int height = std::max(0, pixelsToTwips(this->height()) - kViewMarginTwips);
  view_->setGeometry(twipsToPixels(kViewLeftTwips), twipsToPixels(kViewTopTwips),
                     twipsToPixels(width), twipsToPixels(height));
}

frmBrowser* showHelp() {
  if (!openWindow) {
    const QString path =
        QDir(QString::fromStdString(settings::programDir())).filePath(QString(kHelpFile));
    openWindow = new frmBrowser(path);
    openWindow->show();
  }
  openWindow->raise();
  openWindow->activateWindow();
  return openWindow;
}

frmBrowser* helpWindow() {
  return openWindow;
}

}  // namespace info
