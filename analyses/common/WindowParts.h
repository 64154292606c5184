#pragma once

// What the needs-analysis windows build alike: the red "PROCESSING" frame over the tabs, the
// review dates and notes of the requirements tab, and the net-worth tab's answer lines under its
// figures.

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QString>
#include <QVBoxLayout>

#include "platform/ui/Boxes.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"

namespace analyses {

// The hidden frame shown over the tabs while a calculation runs: its label, named `labelName`,
// says " PROCESSING !" in large white letters on red.
inline QFrame* processingFrame(const QString& labelName, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName("Frame1");
  frame->setFrameShape(QFrame::NoFrame);
  auto* processing = ui::label(labelName, " PROCESSING !", frame);
  QFont big = processing->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() * 2 + 4);
  processing->setFont(big);
  processing->setAutoFillBackground(true);
  QPalette red = processing->palette();
  red.setColor(QPalette::Window, Qt::red);
  red.setColor(QPalette::WindowText, Qt::white);
  processing->setPalette(red);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addStretch();
  frameLayout->addWidget(processing, 0, Qt::AlignCenter);
  frameLayout->addStretch();
  frame->hide();
  return frame;
}

// The small frame of the two review dates, the last above the next.
struct ReviewDates {
  QFrame* frame;
  ui::DateBox* last;
  ui::DateBox* next;
};

inline ReviewDates reviewDates(const QString& frameName, const QString& lastName,
                               const QString& nextName, QWidget* parent) {
  auto* reviews = new QFrame(parent);
  reviews->setObjectName(frameName);
  reviews->setFrameShape(QFrame::StyledPanel);
  auto* last = new ui::DateBox(lastName, reviews);
  auto* next = new ui::DateBox(nextName, reviews);
  auto* reviewLayout = new QGridLayout(reviews);
  reviewLayout->addWidget(ui::label("lblLastReview", "Date of last review ", reviews), 0, 0);
  reviewLayout->addWidget(last, 1, 0);
  reviewLayout->addWidget(ui::label("lblNextReview", "Date of next review ", reviews), 2, 0);
  reviewLayout->addWidget(next, 3, 0);
  for (auto* d : {last, next}) d->setFixedWidth(ui::twipsToPixels(1455));
  return {reviews, last, next};
}

// The client's notes: Tab leaves them rather than typing a tab.
inline QPlainTextEdit* notesBox(QWidget* parent) {
  auto* notes = new QPlainTextEdit(parent);
  notes->setObjectName("txtNote");
  notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notes->setTabChangesFocus(true);
  notes->setFixedHeight(ui::twipsToPixels(1200));
  return notes;
}

// The requirements tab: the form with the review dates beside it, the notes below.
inline void layRequirementsTab(QWidget* tab, QGridLayout* form, QFrame* reviews,
                               QPlainTextEdit* notes) {
  auto* top = new QHBoxLayout;
  top->addLayout(form, 1);
  top->addWidget(reviews, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(top);
  layout->addWidget(ui::label("lblNote", "Notes", tab));
  layout->addWidget(notes);
}

// The net-worth tab: its figures at the top, the two answer lines at the foot.
inline void layNetWorthTab(QWidget* tab, QGridLayout* figures, QWidget* answer1, QWidget* answer2) {
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(figures);
  layout->addStretch();
  layout->addWidget(answer1);
  layout->addWidget(answer2);
}

}  // namespace analyses
