#include "shell/info/frmBrowser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "platform/module/Module.h"
#include "platform/services/Services.h"
#include "platform/ui/Fit.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFrame.h"
#include "shell/info/pdfview/PdfViewModule.h"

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
              // Sizeable, maximise and close but no minimise. A window of its own, not a tool
              // window: window managers keep a tool window above the window it belongs to, and
              // the main window must come in front of this one.
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
  const auto& viewer = module::table<pdfview::Table>(pdfview::kModuleName);
  setObjectName("frmBrowser");
  setWindowTitle("Torvane Help");
  setAttribute(Qt::WA_DeleteOnClose);
  // Off the taskbar all the same; the state is read as the window first shows.
  winId();
  ui::keepOffTaskbar(*windowHandle());

  // The caption becomes the name of the document once it has loaded.
  const QString name = QFileInfo(documentPath).fileName();
  view_ = viewer.createViewer(this, documentPath, [this, name] { setWindowTitle(name); });
  view_->setObjectName("brwWebBrowser");
  resize(twipsToPixels(kInnerWidthTwips), twipsToPixels(kInnerHeightTwips));
  layoutView();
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
    try {
      openWindow = new frmBrowser(path);
    } catch (const tv::AppError& e) {
      svc::services().msgBox(e.description(), svc::style::Critical, "Torvane Help");
      return nullptr;
    }
    // On the adviser's screen whole, title bar included, shrunk where the screen is smaller.
    ui::openOnScreen(*openWindow, openWindow->size(), QApplication::activeWindow());
  }
  openWindow->raise();
  openWindow->activateWindow();
  return openWindow;
}

frmBrowser* helpWindow() {
  return openWindow;
}

}  // namespace info
