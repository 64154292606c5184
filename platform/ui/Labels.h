#pragma once

// Captions as every window makes them: a label found by its name.

#include <QFont>
#include <QLabel>
#include <QString>

namespace ui {

inline QLabel* label(const QString& name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

// A section's heading: bold and underlined.
inline QLabel* heading(const QString& name, const QString& text, QWidget* parent) {
  QLabel* l = label(name, text, parent);
  QFont f = l->font();
  f.setUnderline(true);
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace ui
