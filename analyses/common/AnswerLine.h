#pragma once

// The yellow line an analysis writes its answer into: the user can select its text, not type.

#include <QPalette>
#include <QString>

#include "platform/ui/Boxes.h"
#include "platform/ui/Twips.h"

namespace analyses {

inline ui::TextBox* answerLine(const QString& name, int twips, QWidget* parent) {
  auto* answer = new ui::TextBox(name, 0, parent);
  answer->setReadOnly(true);
  answer->setFocusPolicy(Qt::ClickFocus);
  answer->setMinimumWidth(ui::twipsToPixels(twips));
  QPalette yellow = answer->palette();
  yellow.setColor(QPalette::Base, Qt::yellow);
  yellow.setColor(QPalette::Text, Qt::black);
  answer->setPalette(yellow);
  return answer;
}

}  // namespace analyses
