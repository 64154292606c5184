#pragma once

// The report engine's own preview window: shows the pages of one run and offers printing them
// and exporting them to a PDF file. It keeps the pages it was given, so a later refill of the
// print database does not change what it shows, prints or exports. The keyboard works it whole:
// it opens on Print, Tab runs Print, Export to PDF and the pages; Enter or Space presses the
// focused button, Alt+P and Alt+E press them, Ctrl+P prints and Esc closes.

#include <QWidget>
#include <memory>

#include "platform/report/Renderer.h"

class QAction;

namespace report {

class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  PreviewWindow(std::shared_ptr<const Document> doc, int copies, QWidget* parent = nullptr);

  const Document& document() const { return *doc_; }
  int copies() const { return copies_; }

 public slots:
  // The print dialog, starting from the printer chosen in Printer Setup and the run's number of
  // copies; then the pages (or those chosen) on the printer or file chosen. Cancelling does
  // nothing.
  void print();
  // Asks for a file name (the report's title, in the folder last used) and writes the pages as a
  // PDF file; cancelling does nothing.
  void exportPdf();

 protected:
  // Esc closes the preview; Enter presses the focused button.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::shared_ptr<const Document> doc_;
  int copies_;
  QWidget* printButton_ = nullptr;
  bool focusPlaced_ = false;
};

}  // namespace report
