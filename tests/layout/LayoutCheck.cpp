#include "tests/layout/LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVariant>
#include <QtMath>
#include <algorithm>
#include <vector>

#include "platform/ui/Fit.h"

namespace layout_test {

namespace {

bool isInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// Widgets whose own children are the toolkit's parts of them, not controls of the window.
bool whole(const QWidget* w) {
  return isInput(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QTabBar*>(w);
}

bool markedOutside(const QWidget* w) {
  return w->property(ui::kLiesOutside).toBool();
}

// The controls under a widget that show now; a tab control counts with its current page's.
void collect(QWidget* parent, std::vector<QWidget*>& out) {
  if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
    if (QWidget* page = tabs->currentWidget()) collect(page, out);
    return;
  }
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->isHidden() || markedOutside(w)) continue;
    out.push_back(w);
    if (!whole(w)) collect(w, out);
  }
}

QString describe(const QWidget* w) {
  QString text;
  if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) text = g->title();
  QString name =
      w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
  if (!text.isEmpty()) name += " \"" + text.left(40) + "\"";
  return name;
}

// The widget's rectangle in the window's coordinates.
QRect inWindow(const QWidget* w, const QWidget* window) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// What of the window shows: its own rectangle within the client area of its frame.
QRect windowArea(QWidget* window) {
  QRect area = window->rect();
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
    area &= QRect(window->mapFrom(frame, frame->contentsRect().topLeft()),
                  frame->contentsRect().size());
  return area;
}

// What the parents of the widget show of it, in the window's coordinates.
QRect shownByParents(const QWidget* w, QWidget* window) {
  QRect area = windowArea(window);
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    area &= inWindow(p, window);
  return area;
}

// The room a caption needs against the room its control gives it; empty when it fits.
QString captionShortfall(const QWidget* w) {
  const QFontMetrics fm(w->font());
  QSize need;
  QSize room;
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
    const int m = l->margin();
    room = l->contentsRect().adjusted(m, m, -m, -m).size();
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      if (l->wordWrap()) doc.setTextWidth(room.width());
      need = QSize(qCeil(l->wordWrap() ? doc.idealWidth() : doc.size().width()),
                   qCeil(doc.size().height()));
    } else if (l->wordWrap()) {
      int widest = 0;
      for (const QString& word : l->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.horizontalAdvance(word));
      const QRect wrapped =
          fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text());
      need = QSize(widest, wrapped.height());
    } else {
      need = fm.size(0, l->text());
    }
  } else if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    if (b->text().isEmpty()) return {};
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    if (auto* p = qobject_cast<const QPushButton*>(b))
      if (p->autoDefault() || p->isDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    room = b->style()->subElementRect(contents, &opt, b).size();
    need = fm.size(Qt::TextShowMnemonic, b->text());
  } else {
    return {};
  }
  if (need.width() <= room.width() && need.height() <= room.height()) return {};
  return QString("needs %1 x %2 px, has %3 x %4")
      .arg(need.width())
      .arg(need.height())
      .arg(room.width())
      .arg(room.height());
}

QStringList faultsOf(QWidget* window, QWidget* root) {
  QStringList faults;
  std::vector<QWidget*> controls;
  collect(root, controls);
  if (root != window) controls.insert(controls.begin(), root);
  std::vector<std::pair<QWidget*, QRect>> inputs;
  for (QWidget* w : controls) {
    const QRect r = inWindow(w, window);
    const QRect shown = shownByParents(w, window);
    if (!shown.contains(r))
      faults << QString("%1 lies %2 outside %3 (%4,%5 %6x%7 in %8,%9 %10x%11)")
                    .arg(describe(w), shown.intersects(r) ? "partly" : "wholly",
                         describe(w->parentWidget()))
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .arg(shown.x())
                    .arg(shown.y())
                    .arg(shown.width())
                    .arg(shown.height());
    const QString cut = captionShortfall(w);
    if (!cut.isEmpty()) faults << QString("%1 cuts its caption: %2").arg(describe(w), cut);
    if (isInput(w) && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) &&
        !qobject_cast<const QComboBox*>(w->parentWidget())) {
      for (const auto& [other, rect] : inputs)
        if (rect.intersects(r))
          faults << QString("%1 lies over %2").arg(describe(w), describe(other));
      inputs.emplace_back(w, r);
    }
  }
  return faults;
}

// The hidden frames of a window whose parents show.
std::vector<QWidget*> hiddenFrames(QWidget* window) {
  std::vector<QWidget*> frames;
  for (QFrame* f : window->findChildren<QFrame*>()) {
    if (!f->isHidden() || markedOutside(f) || f->objectName().isEmpty() || whole(f)) continue;
    if (f->parentWidget() && f->parentWidget()->isVisible()) frames.push_back(f);
  }
  return frames;
}

QString prefixed(const QString& where, const QString& fault) {
  return where.isEmpty() ? fault : where + ": " + fault;
}

}  // namespace

QString shownCaption(const QString& text) {
  QString shown = text;
  shown.replace("&&", QChar(0x1));
  shown.remove('&');
  shown.replace(QChar(0x1), '&');
  return shown;
}

QStringList faultsShown(QWidget* window) {
  return faultsOf(window, window);
}

QStringList faultsEverywhere(QWidget* window) {
  QStringList faults;
  const auto add = [&faults](const QString& where, const QStringList& found) {
    for (const QString& f : found)
      if (!faults.contains(prefixed(where, f))) faults << prefixed(where, f);
  };
  add({}, faultsShown(window));
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (!tabs->isVisible()) continue;
    const int was = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      add("tab \"" + tabs->tabText(i) + "\"", faultsShown(window));
    }
    tabs->setCurrentIndex(was);
  }
  for (QWidget* frame : hiddenFrames(window)) {
    frame->show();
    frame->raise();
    add("frame " + frame->objectName(), faultsOf(window, frame));
    frame->hide();
  }
  return faults;
}

}  // namespace layout_test
