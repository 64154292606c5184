#pragma once

// frmBrowser ("Torvane Help"): a window of its own, beside the main window, showing the help
// document "Torvane Help.pdf" of the program folder in the viewer brwWebBrowser. Help > Contents
// and toolbar button 25 open it once; choosing either again only brings it to the front, on the
// page it shows. A missing document is not reported: the viewer stays empty.

#include <QWidget>

class QPdfDocument;
class QPdfView;

namespace info {

inline constexpr const char* kHelpFile = "Torvane Help.pdf";

class frmBrowser : public QWidget {
  Q_OBJECT
 public:
  explicit frmBrowser(const QString& documentPath, QWidget* parent = nullptr);

  QPdfView* brwWebBrowser() const { return view_; }
  QPdfDocument* document() const { return document_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutView();

  QPdfDocument* document_;
  QPdfView* view_;
};

// Help > Contents: the help window of the program folder, created and loaded on first use;
// afterwards only raised and activated.
frmBrowser* showHelp();
// The open help window, or null.
frmBrowser* helpWindow();

}  // namespace info
