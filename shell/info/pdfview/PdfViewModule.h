#pragma once

// The help document's viewer lives in the module libtorvane_pdfview.so, so that Qt PDF is
// loaded only when the help window first opens (see platform/module/Module.h).

#include <functional>

class QString;
class QWidget;

namespace info::pdfview {

inline constexpr const char* kModuleName = "torvane_pdfview";

struct Table {
  unsigned size;
  // A viewer, child of `parent`, showing the PDF document at `path` page after page, fitted to
  // the viewer's width; Home and End go to the document's start and end. `whenReady` runs once
  // the document has loaded; a missing or damaged file leaves the viewer empty and never runs it.
  QWidget* (*createViewer)(QWidget* parent, const QString& path, std::function<void()> whenReady);
};

}  // namespace info::pdfview
