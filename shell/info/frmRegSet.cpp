/*
 * Builds the regional-settings warning: a red window with a title frame holding the product line
 * and a version label, a frame with the warning text, a button that opens the regional-settings
 * web page, and OK. Positions are in twips. The version text is filled in only in load, from the
 * version kept at construction. load also fixes the outer frame size through setFixedFrame, so the
 * window must have its frame by then.
 */
#include "shell/info/frmRegSet.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "core/settings/Settings.h"
#include "platform/services/Services.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Twips.h"
#include "shell/info/InfoWindows.h"

namespace info {

namespace {

// Outer size with the title bar, handed to setFixedFrame in load.
constexpr int kWidthTwips = 6135;
constexpr int kHeightTwips = 4095;

// The frames take the application palette and fill their background, so they stand apart from the
// window's red. Labels inside inherit their 8.25-point font.
QFrame* frame(const QString& name, QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameShape(QFrame::Box);
  f->setAutoFillBackground(true);
  f->setPalette(QApplication::palette());
  QFont small = f->font();
  small.setPointSizeF(8.25);
  f->setFont(small);
  return f;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

frmRegSet::frmRegSet(const Version& version, QWidget* parent)
    : ui::ChildWindow(kRegSet, parent), version_(version) {
  setWindowTitle("Regional Settings");
  // Only the window's own background is red; each frame repaints its area with the application
  // palette.
  QPalette red = palette();
  red.setColor(QPalette::Window, Qt::red);
  setPalette(red);
  setAutoFillBackground(true);
  QFont type = font();
  type.setPointSize(12);
  setFont(type);

  QFrame* frame1 = frame("Frame1", this);
  ui::setTwipsGeometry(frame1, 120, 120, 5895, 855);
  QLabel* productLine = label(ui::indexed("Label1", 1),
                              QString::fromStdString(settings::current().productLine()), frame1);
  productLine->setAlignment(Qt::AlignCenter);
  ui::setTwipsGeometry(productLine, 120, 240, 5655, 255);
  // Kept as a member so load can replace the placeholder "Version:" with the full label.
  label1_2_ = label(ui::indexed("Label1", 2), "Version:", frame1);
  ui::setTwipsGeometry(label1_2_, 1800, 480, 2175, 255);

  QFrame* frame3 = frame("Frame3", this);
  ui::setTwipsGeometry(frame3, 120, 1080, 5895, 1575);
  QLabel* attention = label(ui::indexed("Label4", 1),
                            "Attention: It seems that a numerical setting in your Windows "
                            "operating system may affect the accuracy of this software's "
                            "results. For guidance on resolving this issue, please refer to our "
                            "website.",
                            frame3);
  attention->setWordWrap(true);
  ui::setTwipsGeometry(attention, 120, 240, 5655, 1215);

  command2_ = new QPushButton("Click to open Delvorin website", this);
  command2_->setObjectName("Command2");
  ui::setTwipsGeometry(command2_, 1080, 2760, 3615, 495);
  command1_ = new QPushButton("&OK", this);
  command1_->setObjectName("Command1");
  // OK's bold 8.25-point font is set on the button itself, because the button is a child of the
  // window, not of a frame.
  QFont bold = command1_->font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  command1_->setFont(bold);
  ui::setTwipsGeometry(command1_, 2400, 3360, 1215, 420);

  // OK closes the window through unloadWindow.
  connect(command1_, &QPushButton::clicked, this, [this] { unloadWindow(); });
  // The warning stays open; a page that cannot be opened is not reported.
  connect(command2_, &QPushButton::clicked, this,
          [] { svc::services().openWebPage(settings::current().regionalSettingsPageAddress()); });
}

void frmRegSet::load() {
  // The frame size is set here, not in the constructor, because the window has its MDI frame only
  // once it is loaded.
  setFixedFrame(this, kWidthTwips, kHeightTwips, ui::TitleButton::Close);
  label1_2_->setText(QString::fromStdString(info::versionLabel(version_)));
}

}  // namespace info
