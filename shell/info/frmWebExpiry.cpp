#include "shell/info/frmWebExpiry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

#include "core/settings/Settings.h"
#include "core/value/NumberText.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/Fit.h"
#include "platform/ui/Twips.h"
#include "shell/info/InfoWindows.h"
#include "shell/info/UpdateCheck.h"

namespace info {

namespace {

using ui::twipsToPixels;

constexpr int kWidthTwips = 11850;
constexpr int kHeightTwips = 4725;
constexpr int kEnlargedHeightTwips = 5500;

struct LabelDesign {
  QString name;
  const char* text;
  int left, top, width, height;  // twips
  double points;
  bool bold;
  bool red;
  bool underline;
  Qt::Alignment align;
  const char* shown = nullptr;  // rich text shown in place of the plain text
};

QFont styled(const QWidget* w, double points, bool bold, bool underline = false) {
  QFont f = w->font();
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

}  // namespace

frmWebExpiry::frmWebExpiry(const Version& version, QWidget* parent)
    : ui::ChildWindow(kWebExpiry, parent), version_(version) {
  setWindowTitle("Warning - Torvane Needs Updating ! ! !");
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  const settings::Settings& s = settings::current();
  const std::string telephone =
      "If you have any queries or if you need any help then call " + s.makerTelephone();
  const Qt::Alignment centre = Qt::AlignCenter;
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  const LabelDesign designs[] = {
      {"Label3", "! ! ! Warning ! ! !", 0, 0, 11655, 615, 24, true, true, false, centre},
      {"Label4", "Your Torvane program is out-of-date!", 0, 600, 11655, 495, 13.5, true, true,
       false, centre},
      {"Label1",
       "An update has been issued for your Torvane program!  You need to download and run the "
       "update as soon as possible to cater for the latest changes, additional features, "
       "reports etc.",
       120, 1290, 11655, 735, 12, true, false, false, centre},
      {"Label2", "Exit this Torvane program, go to the Software downloads     page on our web site",
       0, 2040, 11655, 495, 13.5, false, false, false, centre,
       "Exit this Torvane program, go to the <b>Software downloads</b> page on our web site"},
      {ui::indexed("Label6", 1), "Software downloads ", 4580, 2040, 2895, 315, 13.5, true, false,
       false, left},
      {ui::indexed("Label5", 0),
       "Download and run the update for an existing copy of Torvane from the  Software "
       "downloads   page. The Unzip button will extract all the latest-version files.  Note that "
       "the new update contains everything that was included in previous updates.",
       120, 3000, 11655, 855, 9.75, true, false, false, centre,
       "Download <u>and run</u> the update for an existing copy of Torvane from the "
       "<u>Software downloads</u> page. The Unzip button will extract all the latest-version "
       "files.  Note that the new update contains everything that was included in previous "
       "updates."},
      {ui::indexed("Label5", 2), "and run", 1425, 3000, 855, 225, 9.75, true, false, true, centre},
      {ui::indexed("Label5", 3), "Software downloads", 7480, 3000, 2175, 225, 9.75, true, false,
       true, left},
      {ui::indexed("Label5", 1), telephone.c_str(), 120, 3840, 11655, 375, 12, true, false, false,
       centre},
  };
  for (const LabelDesign& d : designs) {
    auto* l = new QLabel(QString::fromStdString(d.text), this);
    l->setObjectName(d.name);
    l->setTextFormat(Qt::PlainText);  // the telephone number comes from the settings
    l->setFont(styled(this, d.points, d.bold, d.underline));
    l->setAlignment(d.align);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, d.red ? Qt::red : Qt::black);
    l->setPalette(p);
    ui::setTwipsGeometry(l, d.left, d.top, d.width, d.height);
    if (d.shown) {
      l->setTextFormat(Qt::RichText);
      l->setText(d.shown);
    }
  }
  // The words these labels lay over their sentence cannot be matched to another computer's
  // fonts; the sentences carry the emphasis themselves.
  for (const QString& over :
       {ui::indexed("Label6", 1), ui::indexed("Label5", 2), ui::indexed("Label5", 3)})
    findChild<QLabel*>(over)->hide();

  text1_ = new QLineEdit(QString::fromStdString(s.makerWebAddress()), this);
  text1_->setObjectName("Text1");
  text1_->setFrame(false);
  text1_->setAlignment(Qt::AlignCenter);
  text1_->setFont(styled(this, 18, true));
  ui::setTwipsGeometry(text1_, 0, 2400, 11655, 495);
  // The address is to be read and copied, not changed (nor typed into by the enlarging key).
  text1_->setReadOnly(true);

  cmdOK_ = new QPushButton("OK", this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setFont(styled(this, cmdOK_->font().pointSizeF(), true));
  ui::setTwipsGeometry(cmdOK_, 5258, 4275, 1335, 375);
  connect(cmdOK_, &QPushButton::clicked, this, [this] { unloadWindow(); });
  // Only OK: Enter and Esc both close.
  setKeyButtons(this, cmdOK_, cmdOK_);

  // The row under OK, outside the notice's height until a key enlarges it.
  const char* row[4] = {"Web Number:", "", "Program Number:", ""};
  const int lefts[4] = {360, 1440, 3240, 4560};
  const int widths[4] = {1095, 1095, 1335, 1095};
  for (int i = 0; i < 4; ++i) {
    label7_[i] = new QLabel(row[i], this);
    label7_[i]->setObjectName(ui::indexed("Label7", i));
    label7_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label7_[i]->setAutoFillBackground(true);
    label7_[i]->setPalette(QApplication::palette());
    ui::setTwipsGeometry(label7_[i], lefts[i], 4800, widths[i], 255);
    // Below the notice's bottom edge until a key enlarges it: not a control to fit in.
    label7_[i]->setProperty(ui::kLiesOutside, true);
  }
  layoutNumberRow();

  // The notice sees every key before its controls do.
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void frmWebExpiry::load() {
  setFixedFrame(this, kWidthTwips, kHeightTwips, ui::TitleButtons());
  label7_[1]->setText(QString::fromStdString(tv::numberText(webNumber())));
  label7_[3]->setText(QString::fromStdString(tv::numberText(programNumber(version_))));
  stackTexts();
  layoutNumberRow();
}

void frmWebExpiry::stackTexts() {
  // The designed lines overlap at this platform's fonts ("reports etc." under the next line, the
  // address over the line above): each line, grown to its text, starts below the one before
  // it, and OK below them all; the number row keeps its designed distance under OK.
  ui::fitWindow(this);
  int bottom = 0;
  for (const QString& name : std::initializer_list<QString>{"Label3", "Label4", "Label1", "Label2",
                                                            "Text1", ui::indexed("Label5", 0),
                                                            ui::indexed("Label5", 1), "cmdOK"}) {
    auto* w = findChild<QWidget*>(name);
    w->move(w->x(), std::max(w->y(), bottom));
    bottom = w->geometry().bottom() + 1;
  }
  const int rowTop = bottom + twipsToPixels(4800 - (4275 + 375));
  for (QLabel* l : label7_) l->move(l->x(), rowTop);
}

void frmWebExpiry::layoutNumberRow() {
  // Each label as designed, widened to its text and kept clear of the one before it.
  int right = 0;
  for (QLabel* l : label7_) {
    const int width = std::max(l->width(), l->sizeHint().width());
    l->setGeometry(std::max(l->x(), right + 4), l->y(), width, l->height());
    right = l->geometry().right();
  }
}

void frmWebExpiry::enlarge() {
  QWidget* outer = parentWidget() ? parentWidget() : this;
  if (outer->isMinimized() || outer->isMaximized()) return;
  // As designed, 5500 twips; taller where the notice grew to hold its texts, so that the row
  // shows whole all the same.
  const int rowBottom = label7_[0]->geometry().bottom() + 1 + twipsToPixels(120);
  const int decoration = outer->height() - height();
  outer->setFixedSize(outer->width(),
                      std::max(twipsToPixels(kEnlargedHeightTwips), rowBottom + decoration));
  if (outer != this) resize(width(), outer->height() - decoration);
}

bool frmWebExpiry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F6 || key->text() == QLatin1String("u")) enlarge();
  }
  return ui::ChildWindow::eventFilter(watched, event);
}

}  // namespace info
