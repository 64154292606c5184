#pragma once

// frmBrowser ("Torvane Help"): a window of its own, beside the main window, showing the help
// document "Torvane Help.pdf" of the program folder in the viewer brwWebBrowser. Help > Contents
// and toolbar button 25 open it once; choosing either again only brings it to the front, on the
// page it shows. A missing document is not reported: the viewer stays empty. The viewer comes
// from the module torvane_pdfview (shell/info/pdfview). It belongs to no other window, and is
// kept off the taskbar: the main window comes in front of it, and closed, leaves it open; the
// program ends once both are closed.

#include <QWidget>

namespace info {

inline constexpr const char* kHelpFile = "Torvane Help.pdf";

class frmBrowser : public QWidget {
  Q_OBJECT
 public:
  // Throws tv::AppError (tv::err::DllLoad) when the viewer's module cannot be loaded.
  explicit frmBrowser(const QString& documentPath, QWidget* parent = nullptr);

  // The viewer: a QPdfView whose document is a QPdfDocument.
  QWidget* brwWebBrowser() const { return view_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layoutView();

  QWidget* view_ = nullptr;
};

// Help > Contents: the help window of the program folder, created and loaded on first use;
// afterwards only raised and activated. When the viewer's module cannot be loaded, a critical
// message says why and no window opens (null).
frmBrowser* showHelp();
// The open help window, or null.
frmBrowser* helpWindow();

}  // namespace info
