#include "platform/ui/ScheduleGrid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/Twips.h"

namespace ui {

namespace {

// Pixels kept clear inside each side of a cell.
constexpr int kCellMargin = 2;

}  // namespace

ScheduleGrid::ScheduleGrid(const QString& name, QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(name);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  setScrollBars(ScrollBars::None);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  setRows(2);
  setCols(2);
}

void ScheduleGrid::setRows(int rows) {
  rows = std::max(rows, 0);
  rowHeights_.resize(rows, 0);
  cells_.resize(rows, std::vector<QString>(colWidths_.size()));
  updateScrollRange();
}

void ScheduleGrid::setCols(int cols) {
  cols = std::max(cols, 0);
  colWidths_.resize(cols, 960);
  alignments_.resize(cols, Qt::AlignLeft | Qt::AlignVCenter);
  for (auto& row : cells_) row.resize(cols);
  updateScrollRange();
}

void ScheduleGrid::setText(int row, int col, const QString& text) {
  cells_.at(row).at(col) = text;
  // A heading may widen its column.
  if (row < fixedRows_) updateScrollRange();
  viewport()->update();
}

QString ScheduleGrid::text(int row, int col) const {
  return cells_.at(row).at(col);
}

void ScheduleGrid::setColWidth(int col, int twips) {
  colWidths_.at(col) = twips;
  updateScrollRange();
}

int ScheduleGrid::colWidth(int col) const {
  return std::max(colWidths_.at(col), pixelsToTwips(headingPixels(col)));
}

int ScheduleGrid::headingPixels(int col) const {
  // The widest heading of the column without its padding blanks, a blank either side of it and
  // the cell's inner margins, so that no heading is cut or touches the cell's edges.
  const QFontMetrics metrics = viewport()->fontMetrics();
  int widest = 0;
  for (int r = 0; r < std::min(fixedRows_, rows()); ++r) {
    const QString heading = cells_[r][col].trimmed();
    if (!heading.isEmpty()) widest = std::max(widest, metrics.horizontalAdvance(heading));
  }
  return widest == 0 ? 0
                     : widest + 2 * metrics.horizontalAdvance(QLatin1Char(' ')) + 2 * kCellMargin;
}

void ScheduleGrid::setColumn(int col, const QString& heading, int twips) {
  setColAlignment(col, Qt::AlignCenter);
  setColWidth(col, twips);
  setText(0, col, heading);
}

void ScheduleGrid::setRowHeight(int row, int twips) {
  rowHeights_.at(row) = twips;
  updateScrollRange();
}

int ScheduleGrid::defaultRowHeight() const {
  // The font's line and a pixel above and below it.
  return pixelsToTwips(fontMetrics().height() + 2);
}

int ScheduleGrid::rowHeight(int row) const {
  const int h = rowHeights_.at(row);
  return h > 0 ? h : defaultRowHeight();
}

void ScheduleGrid::setColAlignment(int col, Qt::Alignment alignment) {
  alignments_.at(col) = alignment;
  viewport()->update();
}

void ScheduleGrid::setScrollBars(ScrollBars bars) {
  scrollBars_ = bars;
  const bool h = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
  const bool v = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
  // A bar asked for stands, so the owner's width allowance for it always holds.
  setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  updateScrollRange();
}

void ScheduleGrid::setTwipsSize(int width, int height) {
  twipsWidth_ = width;
  twipsHeight_ = height;
  resize(twipsToPixels(width), twipsToPixels(height));
}

int ScheduleGrid::topRow() const {
  return fixedRows_ + verticalScrollBar()->value();
}

int ScheduleGrid::currentRow() const {
  return current_ < rows() ? current_ : -1;
}

void ScheduleGrid::moveCurrentTo(int row) {
  const int fixedR = std::min(fixedRows_, rows());
  if (fixedR >= rows()) return;
  current_ = std::clamp(row, fixedR, rows() - 1);
  QScrollBar* v = verticalScrollBar();
  if (current_ < topRow()) {
    v->setValue(current_ - fixedR);
  } else {
    // Below the rows that show whole: the first row from which the current one still does.
    int room = viewport()->height();
    for (int r = 0; r < fixedR; ++r) room -= rowPixels(r);
    int used = 0;
    for (int r = topRow(); r <= current_; ++r) used += rowPixels(r);
    if (used > room) {
      int top = current_;
      for (used = rowPixels(top); top > fixedR && used + rowPixels(top - 1) <= room; --top)
        used += rowPixels(top - 1);
      v->setValue(top - fixedR);
    }
  }
  viewport()->update();
}

std::vector<int> ScheduleGrid::shownRows() const {
  std::vector<int> shown;
  for (int r = 0; r < std::min(fixedRows_, rows()); ++r) shown.push_back(r);
  for (int r = topRow(); r < rows(); ++r) shown.push_back(r);
  return shown;
}

std::vector<int> ScheduleGrid::shownCols() const {
  std::vector<int> shown;
  for (int c = 0; c < std::min(fixedCols_, cols()); ++c) shown.push_back(c);
  for (int c = fixedCols_ + horizontalScrollBar()->value(); c < cols(); ++c) shown.push_back(c);
  return shown;
}

int ScheduleGrid::rowPixels(int row) const {
  return twipsToPixels(rowHeight(row));
}

std::vector<int> ScheduleGrid::colEdges() const {
  // Each edge rounded from the twips before it, so that the columns together are as wide in
  // pixels as their total in twips, which the owners size the grid by.
  std::vector<int> edges(1, 0);
  int twips = 0;
  for (int c = 0; c < cols(); ++c) {
    twips += colWidth(c);
    edges.push_back(twipsToPixels(twips));
  }
  return edges;
}

void ScheduleGrid::updateScrollRange() {
  // The current row stays where it is while that row is there, and is never a fixed one.
  current_ = std::clamp(current_, fixedRows_, std::max(fixedRows_, rows() - 1));

  // The last first-row (and first-column) at which the rest still fits beside the fixed ones.
  const int fixedR = std::min(fixedRows_, rows());
  int room = viewport()->height();
  for (int r = 0; r < fixedR; ++r) room -= rowPixels(r);
  int top = rows();
  for (int used = 0; top > fixedR; --top) {
    used += rowPixels(top - 1);
    if (used > room) break;
  }
  verticalScrollBar()->setRange(0, std::max(0, top - fixedR));
  verticalScrollBar()->setPageStep(std::max(1, rows() - fixedR - (top - fixedR)));

  const std::vector<int> edges = colEdges();
  const int fixedC = std::min(fixedCols_, cols());
  int across = viewport()->width();
  for (int c = 0; c < fixedC; ++c) across -= edges[c + 1] - edges[c];
  int left = cols();
  for (int used = 0; left > fixedC; --left) {
    used += edges[left] - edges[left - 1];
    if (used > across) break;
  }
  horizontalScrollBar()->setRange(0, std::max(0, left - fixedC));
  viewport()->update();
}

void ScheduleGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
}

void ScheduleGrid::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  // Another font measures the headings afresh.
  if (event->type() == QEvent::FontChange) updateScrollRange();
}

void ScheduleGrid::scrollContentsBy(int, int) {
  viewport()->update();
}

void ScheduleGrid::keyPressEvent(QKeyEvent* event) {
  // The keys move the current row; a page moves the rows on show with it.
  QScrollBar* v = verticalScrollBar();
  const int page = v->pageStep();
  const int key = event->key();
  // Scrolled away from the current row by the bar, a page goes on from that row, brought back.
  if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) moveCurrentTo(current_);
  switch (key) {
    case Qt::Key_Down:
      moveCurrentTo(current_ + 1);
      break;
    case Qt::Key_Up:
      moveCurrentTo(current_ - 1);
      break;
    case Qt::Key_PageDown:
      v->setValue(v->value() + page);
      moveCurrentTo(current_ + page);
      break;
    case Qt::Key_PageUp:
      v->setValue(v->value() - page);
      moveCurrentTo(current_ - page);
      break;
    case Qt::Key_Home:
      v->setValue(v->minimum());
      moveCurrentTo(0);
      break;
    case Qt::Key_End:
      v->setValue(v->maximum());
      moveCurrentTo(rows() - 1);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ScheduleGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  // The row under the pointer, where it shows now; the rows stay where they are, so that the
  // next click still lands where it points.
  const QPoint at = event->position().toPoint();
  const std::vector<int> edges = colEdges();
  int right = 0;
  for (int c : shownCols()) right += edges[c + 1] - edges[c];
  if (at.x() < 0 || at.x() >= right) return;
  int y = 0;
  for (int r : shownRows()) {
    y += rowPixels(r);
    if (at.y() >= y) continue;
    if (r >= fixedRows_) {
      current_ = r;
      viewport()->update();
    }
    return;
  }
}

void ScheduleGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void ScheduleGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void ScheduleGrid::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QPalette& pal = palette();
  p.fillRect(viewport()->rect(), pal.color(QPalette::Base));

  const std::vector<int> edges = colEdges();
  // The current row shows only while the keys move it.
  const int current = hasFocus() ? currentRow() : -1;
  int y = 0;
  const std::vector<int> columns = shownCols();
  for (int r : shownRows()) {
    if (y >= viewport()->height()) break;
    const int h = rowPixels(r);
    int x = 0;
    for (int c : columns) {
      if (x >= viewport()->width()) break;
      const int w = edges[c + 1] - edges[c];
      const QRect cell(x, y, w, h);
      const bool fixed = r < fixedRows_ || c < fixedCols_;
      const bool highlit = !fixed && r == current;
      if (fixed) p.fillRect(cell, pal.color(QPalette::Button));
      if (highlit) p.fillRect(cell, pal.color(QPalette::Highlight));
      p.setPen(pal.color(fixed     ? QPalette::ButtonText
                         : highlit ? QPalette::HighlightedText
                                   : QPalette::Text));
      const QRect inner = cell.adjusted(kCellMargin, 0, -kCellMargin, 0);
      // Blanks that pad a heading give way first where the platform's font is wider.
      QString text = cells_[r][c];
      if (p.fontMetrics().horizontalAdvance(text) > inner.width()) text = text.trimmed();
      p.drawText(inner, static_cast<int>(alignments_[c] | Qt::TextSingleLine), text);
      p.setPen(pal.color(QPalette::Mid));
      p.drawLine(cell.topRight(), cell.bottomRight());
      p.drawLine(cell.bottomLeft(), cell.bottomRight());
      x += w;
    }
    y += h;
  }
}

}  // namespace ui
