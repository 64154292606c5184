#pragma once

// The grid side of the itemised-list editor, for any analysis window: giving an ItemGrid the
// columns of a list shape over an ItemiseEditor, showing the rows, clearing it again, and the
// tick and cross pictures of the itemised indicators.

#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <string>

#include "analyses/common/ItemiseEditor.h"

class QFrame;
class QPushButton;
class QTabWidget;
class QWidget;

namespace ui {
class ItemGrid;
class WindowRegistry;
}  // namespace ui

namespace analyses {

// The green frame the itemised-list editor stands in, hidden, its top left at `at` (twips): the
// grid, the editor its source, and the OK button at `okAt`, both coloured `usual`.
struct ItemiseFrame {
  QFrame* frame;
  ui::ItemGrid* grid;
  QPushButton* ok;
};
ItemiseFrame makeItemiseFrame(QWidget* parent, QPoint at, QPoint okAt, const QPalette& usual,
                              ItemiseEditor& editor);

// The tabs the frame lies over reach at least to its edges (the window's layout activated).
void stretchTabsOver(QTabWidget& tabs, const QWidget& frame);

// Makes the editor the grid's source and tells the grid each change of the row count.
void connectItemiseGrid(ui::ItemGrid& grid, ItemiseEditor& editor);

// Adds the shape's columns from 0 upwards, visible and editable, with their widths, alignments
// and (from column 1) display masks, and sets the header lines; then the captions.
void addShapeColumns(ui::ItemGrid& grid, const ListShape& shape);
void setShapeCaptions(ui::ItemGrid& grid, const ListShape& shape);

// Shows the editor's rows: adding and deleting allowed, the rows read afresh, the row count
// told, the first cell current and the focus in the grid.
void showItemiseRows(ui::ItemGrid& grid, const ItemiseEditor& editor);

// Opens list `kind` in the editor and shows it on the grid inside `frame`: the shape's columns,
// the list's rows, the captions, then the rows as showItemiseRows says.
void openItemiseList(ui::ItemGrid& grid, QWidget& frame, ItemiseEditor& editor, int kind,
                     const ListShape& shape, const record::ItemList& list, bool itemised);

// Shows the policies window a little below and right of the window `own` and sets
// PolBenefitKind to `benefitKind`; false, having done nothing more, when it cannot be shown.
bool showPoliciesBeside(ui::WindowRegistry& windows, const QString& own,
                        const std::string& benefitKind);

// Empties the editor and the grid and removes the grid's columns, the last first.
void clearItemiseGrid(ui::ItemGrid& grid, ItemiseEditor& editor);

// A green tick (itemised) or a red cross (not itemised), 32 x 32.
QPixmap itemisePicture(bool tick);

// The object name of the box a list drives; empty for none.
QString drivenBoxName(const DrivenBox& box);

}  // namespace analyses
