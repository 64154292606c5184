#pragma once

// Control arrays: member i of the array `name` is the control named "name(i)", the name by which
// tests and anyone automating the program look it up.

#include <QString>

namespace ui {

inline QString indexed(const QString& name, int i) {
  return QStringLiteral("%1(%2)").arg(name).arg(i);
}

}  // namespace ui
