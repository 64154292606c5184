#pragma once

// The itemised-list editor of a death or disability window: the Itemise buttons cmdItemise(0) to
// cmdItemise(12) beside their lines with the indicators Image1(0) to Image1(12), the tick and
// cross Image1(13) and Image1(14) they copy, and the frame fraItemise over the tabs holding the
// grid grdItemise and cmdOKItemise. Opening a list fills the grid from the client's list;
// OK writes the rows back, derives the line's amount and flag, and closes the editor. Button 6
// shows the policies window instead, and the window waits for its OK.

#include <QObject>
#include <array>

#include "analyses/common/ItemiseEditor.h"
#include "analyses/death/ItemiseButtons.h"

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

namespace calc {
class CalcWindow;
}
namespace ui {
class ItemGrid;
class NumberBox;
class WindowRegistry;
}  // namespace ui

namespace analyses {

class NAItemise : public QObject {
  Q_OBJECT
 public:
  // Builds the editor's controls into `window`, whose lines and tabs exist already.
  NAItemise(calc::CalcWindow& window, NAKind kind, QTabWidget* tabs, ui::WindowRegistry& windows);

  // A click of cmdItemise(n).
  void itemise(int n);
  // A click of cmdOKItemise; false when a refused cell kept the editor open.
  bool applyList();
  // NADeathItemiseIcons / NADisabilityItemiseIcons: each line's tick or cross, and its box
  // locked while its list is itemised.
  void itemiseIcons();

  bool isOpen() const;
  ItemiseEditor& editor() { return editor_; }
  QFrame* fraItemise() const { return fraItemise_; }
  ui::ItemGrid* grdItemise() const { return grdItemise_; }
  QPushButton* cmdOKItemise() const { return cmdOKItemise_; }
  QPushButton* cmdItemise(int n) const { return cmdItemise_[static_cast<size_t>(n)]; }
  QLabel* Image1(int n) const { return Image1_[static_cast<size_t>(n)]; }

 private:
  ui::NumberBox* box(const QString& name) const;
  void lockWindow(bool locked);
  void placeButtons();

  calc::CalcWindow& window_;
  const ItemiseTwin& twin_;
  QTabWidget* tabs_;
  ui::WindowRegistry& windows_;
  ItemiseEditor editor_;

  QFrame* fraItemise_;
  ui::ItemGrid* grdItemise_;
  QPushButton* cmdOKItemise_;
  std::array<QPushButton*, kItemiseButtons> cmdItemise_{};
  std::array<QLabel*, 15> Image1_{};
};

}  // namespace analyses
