#pragma once

// Positions and sizes are kept in twips, as the windows give them, and turned into pixels at 15
// twips per pixel. Positions count from the top-left of the main window's client area.

#include <cmath>

namespace ui {

inline constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}
inline int pixelsToTwips(int pixels) {
  return pixels * kTwipsPerPixel;
}

}  // namespace ui
