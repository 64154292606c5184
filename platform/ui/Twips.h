#pragma once

// Positions and sizes are kept in twips, as the windows give them, and turned into pixels at 15
// twips per pixel. Positions count from the top-left of the main window's client area.

#include <QRect>
#include <QWidget>
#include <cmath>

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}
inline int pixelsToTwips(int pixels) {
  return pixels * kTwipsPerPixel;
}

// A rectangle given in twips, in pixels.
inline QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
               twipsToPixels(height));
}
inline void setTwipsGeometry(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsRect(left, top, width, height));
}

}  // namespace ui
