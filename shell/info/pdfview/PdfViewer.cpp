// The module libtorvane_pdfview.so: the help document's viewer over Qt PDF.

#include <QPdfDocument>
#include <QPdfView>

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
