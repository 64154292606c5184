/*
 * Builds and drives the grid that shows an ItemiseEditor's rows. makeItemiseFrame lays out the
 * frame, grid and OK button in fixed twips and wires the grid to the editor. openItemiseList then
 * gives the grid a shape's columns, loads the list into the editor and shows the rows, and
 * clearItemiseGrid undoes this, emptying the editor first. The remaining routines place the
 * policies window, draw the itemised tick or cross, and give a driven box's object name.
 */
#include "analyses/common/ItemiseGrid.h"

#include <QFrame>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "platform/ui/ControlNames.h"
#include "platform/ui/ItemGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowRegistry.h"

namespace analyses {

namespace {

// The side, in pixels, of the square picture itemisePicture draws.
constexpr int kPictureSize = 32;
// How far, in twips, the policies window sits below and to the right of the window it is shown
// beside.
constexpr int kPolicyDownTwips = 250, kPolicyRightTwips = 500;
constexpr int kFrameWidthTwips = 10335, kFrameHeightTwips = 4575;
constexpr int kGridLeftTwips = 120, kGridTopTwips = 120;
constexpr int kGridWidthTwips = 10095, kGridHeightTwips = 3735;
constexpr int kOkWidthTwips = 1215, kOkHeightTwips = 495;

Qt::Alignment alignmentOf(CellAlign align) {
  switch (align) {
    case CellAlign::Right:
      return Qt::AlignRight;
    case CellAlign::Centre:
      return Qt::AlignHCenter;
    case CellAlign::Left:
      break;
  }
  // Left, and any value the switch does not list, aligns left.
  return Qt::AlignLeft;
}

}  // namespace

ItemiseFrame makeItemiseFrame(QWidget* parent, QPoint at, QPoint okAt, const QPalette& usual,
                              ItemiseEditor& editor) {
  auto* frame = new QFrame(parent);
  frame->setObjectName("fraItemise");
  frame->setFrameShape(QFrame::Box);
  frame->setAutoFillBackground(true);
  QPalette green = frame->palette();
  // The green fills only the frame; the grid and the OK button are given `usual` so they do not
  // take it on.
  green.setColor(QPalette::Window, QColor(0, 160, 80));
  frame->setPalette(green);
  ui::setTwipsGeometry(frame, at.x(), at.y(), kFrameWidthTwips, kFrameHeightTwips);
  auto* grid = new ui::ItemGrid("grdItemise", frame);
  ui::setTwipsGeometry(grid, kGridLeftTwips, kGridTopTwips, kGridWidthTwips, kGridHeightTwips);
  connectItemiseGrid(*grid, editor);
  grid->setPalette(usual);
  auto* ok = new QPushButton("O&K", frame);
  ok->setObjectName("cmdOKItemise");
  ok->setAutoDefault(false);
  ok->setPalette(usual);
  ui::setTwipsGeometry(ok, okAt.x(), okAt.y(), kOkWidthTwips, kOkHeightTwips);
  // The frame stays hidden until openItemiseList shows it.
  frame->hide();
  return {frame, grid, ok};
}

void stretchTabsOver(QTabWidget& tabs, const QWidget& frame) {
  const QRect over = frame.geometry();
  const QRect at = tabs.geometry();
  // Each minimum reaches the frame's far edge plus 4 pixels, measured from the tabs' corner in
  // parent coordinates, and never shrinks a larger existing minimum. With the tabs' left at 10 and
  // the frame's right() at 499, the width is at least 499 + 1 - 10 + 4 = 494.
  tabs.setMinimumSize(std::max(tabs.minimumWidth(), over.right() + 1 - at.left() + 4),
                      std::max(tabs.minimumHeight(), over.bottom() + 1 - at.top() + 4));
}

void connectItemiseGrid(ui::ItemGrid& grid, ItemiseEditor& editor) {
  grid.setSource(&editor);
  // The callback holds a reference to the grid, so it may run only while that grid exists.
  editor.onRowCount = [&grid](int rows) { grid.setApproxCount(rows); };
}

void addShapeColumns(ui::ItemGrid& grid, const ListShape& shape) {
  const int columns = static_cast<int>(shape.columns.size());
  // All columns are added before any of them is set up.
  for (int c = 0; c < columns; ++c) {
    grid.addColumn(c);
    grid.setColumnVisible(c, true);
  }
  for (int c = 0; c < columns; ++c) {
    const ItemColumn& col = shape.columns[static_cast<size_t>(c)];
    grid.setColumnWidthTwips(c, col.widthTwips);
    grid.setColumnAlignment(c, alignmentOf(col.align));
    grid.setColumnEditable(c, true);
    // Column 0 never gets a display mask, whatever its mask says.
    if (c >= 1) grid.setColumnFormat(c, col.mask);
  }
  grid.setHeadLines(shape.headLines);
}

void setShapeCaptions(ui::ItemGrid& grid, const ListShape& shape) {
  for (size_t c = 0; c < shape.columns.size(); ++c)
    grid.setColumnCaption(static_cast<int>(c), QString::fromStdString(shape.columns[c].caption));
}

void showItemiseRows(ui::ItemGrid& grid, const ItemiseEditor& editor) {
  grid.setAllowAddNew(true);
  grid.setAllowDelete(true);
  grid.refresh();
  grid.setApproxCount(editor.ItemGridRows);
  grid.setCurrentCell(0, 0);
  grid.setFocus(Qt::OtherFocusReason);
}

void openItemiseList(ui::ItemGrid& grid, QWidget& frame, ItemiseEditor& editor, int kind,
                     const ListShape& shape, const record::ItemList& list, bool itemised) {
  // Columns are added before the editor opens, and captions after it. The frame is shown before
  // the rows so the grid is visible when it takes the focus.
  addShapeColumns(grid, shape);
  editor.open(static_cast<int16_t>(kind), shape, list, itemised);
  setShapeCaptions(grid, shape);
  frame.show();
  showItemiseRows(grid, editor);
}

bool showPoliciesBeside(ui::WindowRegistry& windows, const QString& own,
                        const std::string& benefitKind) {
  const QMdiSubWindow* window = windows.subWindow(own);
  // With no such window, the policies window is placed from the origin.
  const QPoint at = window ? window->pos() : QPoint();
  if (!windows.show("frmPolInvest")) return false;
  // The window's position is converted from pixels to twips before the offsets are added.
  windows.move("frmPolInvest", ui::pixelsToTwips(at.x()) + kPolicyRightTwips,
               ui::pixelsToTwips(at.y()) + kPolicyDownTwips);
  windows.bringToFront("frmPolInvest");
  record::currentRecord().set("PolBenefitKind", benefitKind);
  return true;
}

void clearItemiseGrid(ui::ItemGrid& grid, ItemiseEditor& editor) {
  // The editor is emptied first so the refresh reads no rows.
  editor.reset();
  grid.setApproxCount(0);
  grid.refresh();
  // Columns are removed from the last, so the indices of those not yet removed stay valid.
  for (int c = grid.columnCount() - 1; c >= 0; --c) grid.removeColumn(c);
  grid.refresh();
  grid.update();
}

QPixmap itemisePicture(bool tick) {
  QPixmap picture(kPictureSize, kPictureSize);
  // The background is transparent; the pen is 5 pixels wide with round ends and joins.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(tick ? QColor(0, 150, 0) : QColor(210, 0, 0), 5, Qt::SolidLine, Qt::RoundCap,
                Qt::RoundJoin));
  if (tick) {
    QPainterPath path;
    path.moveTo(6, 17);
    path.lineTo(13, 25);
    path.lineTo(26, 7);
    p.drawPath(path);
  } else {
    p.drawLine(8, 8, 24, 24);
    p.drawLine(24, 8, 8, 24);
  }
  return picture;
}

QString drivenBoxName(const DrivenBox& box) {
  // DrivenBox("numIncome") gives "numIncome", and DrivenBox("numASS", 0) gives what ui::indexed
  // makes of "numASS" and 0.
  if (!box.name) return {};
  return box.index < 0 ? QString(box.name) : ui::indexed(box.name, box.index);
}

}  // namespace analyses
