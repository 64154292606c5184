#include "analyses/death/NAItemise.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

#include "analyses/common/ItemiseGrid.h"
#include "analyses/common/WindowParts.h"
#include "calculators/common/CalcWindow.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

namespace analyses {

namespace {

constexpr int kTick = 13;
constexpr int kCross = 14;
constexpr int kIndicatorSize = 22;  // as the indicators stand beside their lines
constexpr int kHiddenLine = 4;
constexpr int kPoliciesLine = 6;

// What the editor disables while it or the policies window is open, besides the tabs.
const char* const kLockedButtons[] = {"cmdOK", "cmdCalculate", "cmdAmort", "cmdESTGraph",
                                      "cmdPrint"};

// The grid layout holding `w`, searched from the layout of w's parent down.
QGridLayout* gridHolding(QLayout* layout, QWidget* w) {
  if (!layout) return nullptr;
  if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && grid->indexOf(w) >= 0) return grid;
  for (int i = 0; i < layout->count(); ++i)
    if (QGridLayout* found = gridHolding(layout->itemAt(i)->layout(), w)) return found;
  return nullptr;
}

}  // namespace

NAItemise::NAItemise(calc::CalcWindow& window, NAKind kind, QTabWidget* tabs,
                     ui::WindowRegistry& windows)
    : QObject(&window), window_(window), twin_(itemiseTwin(kind)), tabs_(tabs), windows_(windows) {
  // The two pictures the indicators copy, kept out of sight.
  for (int n : {kTick, kCross}) {
    auto* picture = new QLabel(&window);
    picture->setObjectName(ui::indexed("Image1", n));
    picture->setPixmap(itemisePicture(n == kTick));
    picture->hide();
    Image1_[static_cast<size_t>(n)] = picture;
  }
  placeButtons();

  // The grid and the button keep the usual colours inside the green frame.
  QPalette usual = QApplication::palette();
  usual.setColor(QPalette::Window, usual.color(QPalette::Window));
  usual.setColor(QPalette::Base, usual.color(QPalette::Base));
  const ItemiseFrame parts =
      makeItemiseFrame(&window, {twin_.frameLeftTwips, twin_.frameTopTwips},
                       {twin_.okLeftTwips, twin_.okTopTwips}, usual, editor_);
  fraItemise_ = parts.frame;
  grdItemise_ = parts.grid;
  cmdOKItemise_ = parts.ok;
  connect(cmdOKItemise_, &QPushButton::clicked, this, [this] { applyList(); });

  // The frame lies over the tabs: they reach at least to its edges, and the window grows with
  // them where it was smaller.
  if (QLayout* page = window.layout()) {
    page->activate();
    stretchTabsOver(*tabs_, *fraItemise_);
    page->invalidate();
    window.setFixedSize(window.sizeHint().expandedTo(window.size()));
  }
}

void NAItemise::placeButtons() {
  for (int n = 0; n < kItemiseButtons; ++n) {
    const ItemiseButton& b = twin_.buttons[static_cast<size_t>(n)];
    auto* button = new QPushButton("Itemise", &window_);
    button->setObjectName(ui::indexed("cmdItemise", n));
    button->setAutoDefault(false);
    auto* indicator = new QLabel(&window_);
    indicator->setObjectName(ui::indexed("Image1", n));
    indicator->setFixedSize(kIndicatorSize, kIndicatorSize);
    indicator->setScaledContents(true);
    indicator->setPixmap(Image1_[kCross]->pixmap());
    cmdItemise_[static_cast<size_t>(n)] = button;
    Image1_[static_cast<size_t>(n)] = indicator;
    connect(button, &QPushButton::clicked, this, [this, n] { itemise(n); });

    // Beside the line's box, in the column after it.
    ui::NumberBox* lineBox =
        box(n == kHiddenLine ? ui::indexed("numASS", 2) : drivenBoxName(b.box));
    QWidget* holder = lineBox ? lineBox->parentWidget() : nullptr;
    QGridLayout* grid = holder ? gridHolding(holder->layout(), lineBox) : nullptr;
    if (!grid) continue;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(lineBox), &row, &column, &rowSpan, &columnSpan);
    auto* beside = new QWidget(holder);
    beside->setObjectName(ui::indexed("fraItemiseLine", n));
    auto* line = new QHBoxLayout(beside);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(button);
    line->addWidget(indicator);
    grid->addWidget(beside, row, column + columnSpan, Qt::AlignLeft | Qt::AlignVCenter);
    // The hidden line's button is never shown and opens nothing.
    if (n == kHiddenLine) beside->hide();
  }
}

ui::NumberBox* NAItemise::box(const QString& name) const {
  return name.isEmpty() ? nullptr : window_.findChild<ui::NumberBox*>(name);
}

bool NAItemise::isOpen() const {
  return !fraItemise_->isHidden();
}

void NAItemise::lockWindow(bool locked) {
  for (const char* name : kLockedButtons)
    if (auto* b = window_.findChild<QPushButton*>(name)) b->setEnabled(!locked);
  tabs_->setEnabled(!locked);
}

void NAItemise::itemise(int n) {
  if (n < 0 || n >= kItemiseButtons || isOpen()) return;
  const ItemiseButton& b = twin_.buttons[static_cast<size_t>(n)];
  if (b.layout == ItemiseLayout::None) return;
  auto& rec = record::currentRecord();
  fraItemise_->raise();
  lockWindow(true);

  if (b.layout == ItemiseLayout::Policies) {
    // The policies window opens a little below and right of this one; its OK gives this window
    // its buttons and tabs back.
    if (!showPoliciesBeside(windows_, window_.objectName(), twin_.polBenefitKind))
      lockWindow(false);
    return;
  }

  const ListShape shape = itemiseShape(b);
  openItemiseList(*grdItemise_, *fraItemise_, editor_, n, shape, rec.list(b.list),
                  rec.num(b.flag) == 1);
}

bool NAItemise::applyList() {
  if (!isOpen()) return true;
  // The cell and row being typed reach the rows first; a refused cell keeps the editor open.
  if (!grdItemise_->finishEdit()) return false;
  grdItemise_->setCurrentCell(0, 0);
  fraItemise_->hide();

  const int n = editor_.ItemiseListKind;
  const ItemiseButton& b = twin_.buttons[static_cast<size_t>(n)];
  auto& rec = record::currentRecord();
  if (b.list) {
    record::ItemList& list = rec.list(b.list);
    editor_.copyTo(list);
    const ItemiseTotals t = itemiseTotals(b, list, editor_.ItemGridRows);
    rec.set(b.flag, tv::Variant(t.flag));
    // Giving the box its value runs its change handling even when it showed that value, so the
    // window is marked changed for every list; the field then holds the exact sum.
    if (ui::NumberBox* lineBox = box(drivenBoxName(b.box))) window_.setBox(lineBox, t.now);
    rec.set(b.field, t.now);
    if (b.periodField) {
      if (ui::NumberBox* periodBox = box(b.periodBox)) window_.setBox(periodBox, t.period);
      rec.set(b.periodField, t.period);
    }
    if (b.layout == ItemiseLayout::Income) window_.setChangedFlag(1);
  }

  clearItemiseGrid(*grdItemise_, editor_);

  lockWindow(false);
  tabs_->raise();
  itemiseIcons();
  cmdItemise(n)->setFocus(Qt::OtherFocusReason);
  return true;
}

void NAItemise::itemiseIcons() {
  const auto& rec = record::currentRecord();
  for (int n = 0; n < kItemiseButtons; ++n) {
    if (n == kHiddenLine) continue;
    const ItemiseButton& b = twin_.buttons[static_cast<size_t>(n)];
    // Only a flag of exactly 1 counts as itemised.
    const bool itemised = rec.get(b.flag).toDouble() == 1;
    Image1_[static_cast<size_t>(n)]->setPixmap(Image1_[itemised ? kTick : kCross]->pixmap());
    if (n == kPoliciesLine) continue;
    if (ui::NumberBox* lineBox = box(drivenBoxName(b.box))) lineBox->setEnabled(!itemised);
    if (ui::NumberBox* periodBox = box(b.periodBox)) periodBox->setEnabled(!itemised);
  }
}

}  // namespace analyses
