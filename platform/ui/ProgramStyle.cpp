#include "platform/ui/ProgramStyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int kMarkWidth = 2;

// The lightness the eye sees, from 0 (black) to 1 (white).
double luminance(const QColor& c) {
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The mark along the inside of `rect`.
void drawMark(QPainter* painter, const QRect& rect, const QColor& colour) {
  const int w = std::min(kMarkWidth, std::min(rect.width(), rect.height()) / 2);
  if (w <= 0) return;
  painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), w), colour);
  painter->fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), colour);
  painter->fillRect(QRect(rect.left(), rect.top(), w, rect.height()), colour);
  painter->fillRect(QRect(rect.right() - w + 1, rect.top(), w, rect.height()), colour);
}

// A list, a grid or a text area shows its focus on its frame, which is made wide enough for the
// mark; its current item shows it as well.
bool framesItsFocus(const QWidget* w) {
  return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w);
}

// The mark on a control painted in `role` within a window: it must stand out from both.
QColor markOn(const QPalette& palette, QPalette::ColorRole role) {
  return focusMarkColour({palette.color(role), palette.color(QPalette::Window)});
}

class ProgramStyle : public QProxyStyle {
 public:
  explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const bool focused = option->state & State_HasFocus;
    switch (element) {
      case PE_FrameFocusRect: {
        // Option buttons, check boxes, tabs and the current item of a list or grid. The focus
        // shows however it came (a click, or the program moving it), not only after a Tab.
        const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        const QColor background =
            focus && focus->backgroundColor.isValid()
                ? focus->backgroundColor
                : option->palette.color(widget ? widget->backgroundRole() : QPalette::Window);
        // Round an option's or a check box's caption the mark keeps a pixel off the letters.
        const bool caption = qobject_cast<const QAbstractButton*>(widget);
        drawMark(painter, caption ? option->rect.adjusted(-1, -1, 1, 1) : option->rect,
                 focusMarkColour({background}));
        return;
      }
      case PE_PanelLineEdit: {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        // A box without a frame stands in a grid's cell, whose own mark shows the focus.
        if (focused && frame && frame->lineWidth > 0)
          drawMark(painter, option->rect, markOn(option->palette, QPalette::Base));
        return;
      }
      case PE_Frame:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (focused && framesItsFocus(widget))
          drawMark(painter, option->rect, markOn(option->palette, QPalette::Base));
        return;
      default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!(option->state & State_HasFocus)) return;
    const QColor mark = markOn(option->palette, QPalette::Button);
    if (element == CE_PushButton) {
      // A button's mark is its edge: inside it the caption leaves no room.
      drawMark(painter, option->rect, mark);
    } else if (element == CE_TabBarTabLabel && (option->state & State_Selected)) {
      // The platform marks no tab; the chosen one's caption is marked while the tabs have the
      // focus (Left and Right turn the pages).
      const QRect caption = subElementRect(SE_TabBarTabText, option, widget);
      drawMark(painter, caption.adjusted(-3, -1, 3, 1).intersected(option->rect), mark);
    }
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && (option->state & State_HasFocus))
      drawMark(painter, option->rect, markOn(option->palette, QPalette::Button));
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_DefaultFrameWidth && framesItsFocus(widget)) return std::max(base, kMarkWidth);
    return base;
  }
};

}  // namespace

void installProgramStyle() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QStyle* current = QApplication::style();
  if (dynamic_cast<ProgramStyle*>(current)) return;
  QApplication::setStyle(new ProgramStyle(QStyleFactory::create(current->name())));
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusMarkColour(std::initializer_list<QColor> backgrounds) {
  double black = 21, white = 21;
  for (const QColor& b : backgrounds) {
    black = std::min(black, contrastRatio(Qt::black, b));
    white = std::min(white, contrastRatio(Qt::white, b));
  }
  return black >= white ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace ui
