// The module libtorvane_pdfview.so: the help document's viewer over Qt PDF.

#include <QKeyEvent>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>

#include "platform/module/Module.h"
#include "shell/info/pdfview/PdfViewModule.h"

namespace info::pdfview {

namespace {

// The view owns its document and lets it go first: a closing document still signals its status,
// which the view must not receive once its own destructor has run.
class DocumentView : public QPdfView {
 public:
  using QPdfView::QPdfView;
  ~DocumentView() override { delete document(); }

 protected:
  // Home and End, with Ctrl or without, go to the document's start and end, as in any document
  // view; the scroll area itself takes only the page and arrow keys.
  void keyPressEvent(QKeyEvent* event) override {
    const bool plain = (event->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)) == 0;
    if (plain && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
      verticalScrollBar()->triggerAction(event->key() == Qt::Key_Home
                                             ? QAbstractSlider::SliderToMinimum
                                             : QAbstractSlider::SliderToMaximum);
      event->accept();
      return;
    }
    QPdfView::keyPressEvent(event);
  }
};

QWidget* createViewer(QWidget* parent, const QString& path, std::function<void()> whenReady) {
  auto* view = new DocumentView(parent);
  auto* document = new QPdfDocument(view);
  view->setPageMode(QPdfView::PageMode::MultiPage);
  view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  view->setDocument(document);
  QObject::connect(document, &QPdfDocument::statusChanged, view,
                   [whenReady = std::move(whenReady)](QPdfDocument::Status status) {
                     if (status == QPdfDocument::Status::Ready && whenReady) whenReady();
                   });
  document->load(path);
  return view;
}

const Table table{sizeof(Table), &createViewer};

}  // namespace

}  // namespace info::pdfview

TORVANE_MODULE_ENTRY(info::pdfview::table)
