/*
 * Builds the About box from boxed frames laid out in twips: a title frame with the product line
 * and version, contact and address frames side by side, the legal notice, and OK. The constructor
 * places everything at fixed twip positions and fixes the inner size. load then lets ui::fitWindow
 * adapt the layout to the platform's fonts, widens the lower frames to the title frame's right
 * edge, recentres OK and fixes the MDI frame around the result. load finds the frames again by
 * object name, so the names given here must stay.
 */
#include "shell/info/frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/settings/Settings.h"
#include "platform/ui/Fit.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/Twips.h"
#include "shell/info/InfoWindows.h"

namespace info {

namespace {

using ui::twipsToPixels;

// The inner size the constructor fixes, in twips; the outer frame is sized in load.
constexpr int kInnerWidthTwips = 6135;
constexpr int kInnerHeightTwips = 5190;

// A boxed panel placed in twips, named so that load can look it up.
QFrame* frame(const QString& name, QWidget* parent, int left, int top, int width, int height) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setFrameShape(QFrame::Box);
  ui::setTwipsGeometry(f, left, top, width, height);
  return f;
}

// A label filling its frame below the frame's top edge.
QLabel* frameText(const QString& name, const QString& text, QFrame* f) {
  auto* l = new QLabel(text, f);
  l->setObjectName(name);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont small = l->font();
  small.setPointSize(9);
  l->setFont(small);
  // The 8-pixel inset follows the frame's current size, so load repeats it after resizing a frame.
  l->setGeometry(f->rect().adjusted(8, 8, -8, -8));
  return l;
}

}  // namespace

frmAbout::frmAbout(const Version& version, QWidget* parent) : ui::ChildWindow(kAbout, parent) {
  setWindowTitle("About Torvane...");
  setFont(QFont("MS Sans Serif", 12));
  const settings::Settings& s = settings::current();

  // Title frame: left 120, width 5895, so its right edge is at 6015 twips. The frames below end at
  // the same place: 4080 + 1935 and 120 + 5895.
  QFrame* title = frame("fraTitle", this, 120, 0, 5895, 855);
  auto* lblTitle = new QLabel(QString::fromStdString(s.productLine()), title);
  lblTitle->setObjectName("lblTitle");
  lblTitle->setAlignment(Qt::AlignCenter);
  ui::setTwipsGeometry(lblTitle, 120, 240, 5655, 255);
  lblVersion_ = new QLabel(QString::fromStdString(versionLabel(version)), title);
  lblVersion_->setObjectName("lblVersion");
  ui::setTwipsGeometry(lblVersion_, 1800, 480, 2175, 255);

  frameText("lblContact",
            QString::fromStdString("Telephone:\n" + s.makerTelephone() + "\n\nWeb site:\n" +
                                   s.makerWebAddress()),
            frame("fraContact", this, 120, 840, 3855, 1455));
  frameText("lblAddress", "Postal address:\nas given on our web site",
            frame("fraAddress", this, 4080, 840, 1935, 1455));
  frameText("lblLegal",
            "Warning: this program is protected by copyright law. Copying or distributing it, "
            "or any part of it, without permission may lead to civil and criminal penalties.\n\n"
            "Its results are estimates that depend on the figures entered and on the rates and "
            "tax rules it holds; check them before advising a client.",
            frame("fraLegal", this, 120, 2280, 5895, 2175));

  cmdOK_ = new QPushButton("&OK", this);
  cmdOK_->setObjectName("cmdOK");
  QFont bold("MS Sans Serif", 12);
  bold.setBold(true);
  cmdOK_->setFont(bold);
  ui::setTwipsGeometry(cmdOK_, 2400, 4560, 1335, 540);
  // OK closes the window through unloadWindow.
  connect(cmdOK_, &QPushButton::clicked, this, [this] { unloadWindow(); });
  // Only OK: Enter and Esc both close.
  setKeyButtons(this, cmdOK_, cmdOK_);

  setFixedSize(twipsToPixels(kInnerWidthTwips), twipsToPixels(kInnerHeightTwips));
}

void frmAbout::load() {
  // Where the product line needs a wider title frame at this platform's fonts, the frames under
  // it widen to the same right edge, and OK stays in the middle.
  ui::fitWindow(this);
  // geometry().right() is the last pixel column, hence the + 1 below. For example, a right of 400
  // and an x of 270 give a width of 131, which ends on column 400.
  const int right = findChild<QFrame*>("fraTitle")->geometry().right();
  auto* address = findChild<QFrame*>("fraAddress");
  auto* legal = findChild<QFrame*>("fraLegal");
  address->resize(right - address->x() + 1, address->height());
  legal->resize(right - legal->x() + 1, legal->height());
  for (QFrame* f : {address, legal})
    if (auto* text = f->findChild<QLabel*>()) text->setGeometry(f->rect().adjusted(8, 8, -8, -8));
  // Recentres OK across the width the window has after fitting.
  cmdOK_->move((width() - cmdOK_->width()) / 2, cmdOK_->y());
  // Fixed border, no minimise or maximise button; the frame fits the inner size.
  ui::setTitleButtons(this, ui::TitleButton::Close);
  // adjustSize lets the MDI frame take the inner window's final size, then that size is fixed. A
  // window without such a frame keeps only the constructor's fixed size.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    frame->adjustSize();
    frame->setFixedSize(frame->size());
  }
}

}  // namespace info
