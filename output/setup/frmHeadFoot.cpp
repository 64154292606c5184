/*
 * Edits the header and footer lines through the current record. load reads the client database's
 * lines into the record's HeaderLines and FooterLines, then fills the boxes from them while
 * HeadFootLoading is 1. Each edit copies all four boxes of its group back into the record and sets
 * HeadFootChanged. On OK with changes, Yes writes both databases through saveLines, No warns and
 * closes, and any other answer returns to the first header box. The record is the shared state:
 * the line arrays, DataDbPath, PrintDbPath and the message values ask stores.
 */
#include "output/setup/frmHeadFoot.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/record/ClientRecord.h"
#include "output/setup/HeadFootStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/TitleButtons.h"

namespace {

// Passed to each TextBox as its character limit.
constexpr int kLineLimit = 60;  // keeps every line well inside the 80-character fields
constexpr const char* kCaption = "Header & Footer Setup";
constexpr const char* kErrorTitle = "Header & Footer Setup !";
constexpr const char* kSaveQuestion =
    "Changes have been made to the Header/Footer. Do you want to save them. ?";
constexpr const char* kSaveTitle = "Header/Footer Changes !";
// Reports print the print database's lines, which only Yes writes: say so plainly.
constexpr const char* kNotSavedNotice =
    "WARNING CHANGES HAVE NOT BEEN SAVED. PRINTOUTS WILL KEEP THE HEADER AND FOOTER LINES LAST "
    "SAVED ! ";
constexpr const char* kNotSavedTitle = "WARNING CHANGES";

QFont labelFont() {
  QFont f(QStringLiteral("Sans Serif"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSize(12);
  return f;
}

// A Null line becomes an empty QString without going through toText.
QString lineText(const tv::Variant& v) {
  return v.isNull() ? QString() : QString::fromStdString(v.toText());
}

}  // namespace

frmHeadFoot::frmHeadFoot(QWidget* parent) : ui::ChildWindow("frmHeadFoot", parent) {
  setWindowTitle(kCaption);
  // A fixed-pitch font makes a width measured in M characters hold for any text.
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  auto* layout = new QVBoxLayout(this);
  auto addLabel = [&](int index, const char* text) {
    Label1_[index] = new QLabel(text, this);
    Label1_[index]->setObjectName(ui::indexed("Label1", index));
    Label1_[index]->setFont(labelFont());
    Label1_[index]->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1_[index]);
  };
  auto addBoxes = [&](ui::TextBox** boxes, const char* name) {
    for (int i = 0; i < 4; ++i) {
      boxes[i] = new ui::TextBox(ui::indexed(name, i), kLineLimit, this);
      boxes[i]->setFont(fixed);
      // Sixty-two M widths: a full 60-character line plus two characters of room.
      boxes[i]->setMinimumWidth(
          QFontMetrics(fixed).horizontalAdvance(QString(kLineLimit + 2, 'M')));
      layout->addWidget(boxes[i]);
    }
  };

  addLabel(0, "These four lines will appear on all printouts as a Header.");
  addBoxes(sitxEdit1_, "sitxEdit1");
  addLabel(1, "These four lines will appear on all printouts as a Footer.");
  addBoxes(sitxEdit2_, "sitxEdit2");
  addLabel(2, "Each line holds up to 60 characters. Press OK to save or discard your changes.");

  cmdOk_ = new QPushButton("&OK", this);
  cmdOk_->setObjectName("cmdOk");
  QFont bold = cmdOk_->font();
  bold.setBold(true);
  cmdOk_->setFont(bold);
  layout->addWidget(cmdOk_, 0, Qt::AlignHCenter);

  // Every box in a group calls the same handler, which rewrites all four lines of that group.
  for (auto* box : sitxEdit1_)
    connect(box, &ui::EditBox::changed, this, [this] { sitxEdit1Change(); });
  for (auto* box : sitxEdit2_)
    connect(box, &ui::EditBox::changed, this, [this] { sitxEdit2Change(); });
  connect(cmdOk_, &QPushButton::clicked, this, [this] { cmdOkClick(); });
  // Enter is OK; Esc closes the window as its close box does.
  setKeyButtons(this, cmdOk_, nullptr);
  setEscapeCloses(true);

  setFixedSize(sizeHint());
}

void frmHeadFoot::load() {
  // Fixed single border: a close box, no minimise or maximise button.
  ui::setTitleButtons(this, ui::TitleButton::Close);

  auto& rec = record::currentRecord();
  const std::string path = rec.text("DataDbPath");
  // If reading fails, the record's line arrays are left as they were.
  try {
    const setup::HeadFootLines lines = setup::readHeadFoot(path);
    for (int i = 0; i < 4; ++i) {
      rec.set("HeaderLines", i, lines.header[static_cast<size_t>(i)]);
      rec.set("FooterLines", i, lines.footer[static_cast<size_t>(i)]);
    }
  } catch (const tv::AppError& e) {
    // The boxes then show the lines the program holds; the window stays usable.
    svc::services().msgBox(setup::headFootFailureText(e, path, false), svc::style::Critical,
                           kErrorTitle);
  }

  // The flag is cleared before filling, and Loading is raised so changes caused by setText do not
  // count as user edits.
  HeadFootChanged = 0;
  HeadFootLoading = 1;
  for (int i = 0; i < 4; ++i) {
    sitxEdit1_[i]->setText(lineText(rec.get("HeaderLines", i)));
    sitxEdit2_[i]->setText(lineText(rec.get("FooterLines", i)));
  }
  HeadFootLoading = 0;
}

void frmHeadFoot::sitxEdit1Change() {
  auto& rec = record::currentRecord();
  if (HeadFootLoading == 1) {
    for (int i = 0; i < 4; ++i) sitxEdit1_[i]->setText(lineText(rec.get("HeaderLines", i)));
    return;
  }
  // All four lines of the group are copied, not only the edited one.
  for (int i = 0; i < 4; ++i) rec.set("HeaderLines", i, sitxEdit1_[i]->text().toStdString());
  HeadFootChanged = 1;
}

void frmHeadFoot::sitxEdit2Change() {
  auto& rec = record::currentRecord();
  if (HeadFootLoading == 1) {
    for (int i = 0; i < 4; ++i) sitxEdit2_[i]->setText(lineText(rec.get("FooterLines", i)));
    return;
  }
  for (int i = 0; i < 4; ++i) rec.set("FooterLines", i, sitxEdit2_[i]->text().toStdString());
  HeadFootChanged = 1;
}

int frmHeadFoot::ask(const std::string& text, int style, const std::string& title) {
  auto& rec = record::currentRecord();
  // The text, style and title go into the record before the box is shown, and the response and its
  // answer text after; the raw response is returned.
  rec.set("MsgText", text);
  rec.set("MsgStyle", static_cast<int16_t>(style));
  rec.set("MsgTitle", title);
  const int response = svc::services().msgBox(text, style, title);
  rec.set("MsgResponse", static_cast<int16_t>(response));
  rec.set("MsgAnswer", svc::answerText(response));
  return response;
}

bool frmHeadFoot::saveLines() {
  auto& rec = record::currentRecord();
  setup::HeadFootLines lines;
  for (int i = 0; i < 4; ++i) {
    // Taken from the record, which already holds every edit, so the text matches the boxes.
    lines.header[static_cast<size_t>(i)] = lineText(rec.get("HeaderLines", i)).toStdString();
    lines.footer[static_cast<size_t>(i)] = lineText(rec.get("FooterLines", i)).toStdString();
  }
  std::string failed;
  std::string path;
  {
    // The wait cursor's scope ends before any failure message is shown.
    svc::WaitCursor wait;
    // The client database is written first. The first failure stops the loop, so a client failure
    // leaves the print database untouched, while a print failure leaves the client already holding
    // the new lines.
    for (const char* member : {"DataDbPath", "PrintDbPath"}) {
      path = rec.text(member);
      try {
        setup::writeHeadFoot(path, lines);
      } catch (const tv::AppError& e) {
        failed = setup::headFootFailureText(e, path, true);
        break;
      }
    }
  }
  // headFootFailureText always returns at least its opening sentence, so an empty string means
  // both writes succeeded.
  if (failed.empty()) return true;
  svc::services().msgBox(failed, svc::style::Critical, kErrorTitle);
  return false;
}

void frmHeadFoot::cmdOkClick() {
  // With no edits the window closes without asking.
  if (HeadFootChanged != 1) {
    unloadWindow();
    return;
  }
  switch (ask(kSaveQuestion, svc::style::YesNoCancelQuestion, kSaveTitle)) {
    case svc::answer::Yes:
      // A database that could not be written keeps the window open with its edits.
      if (saveLines()) unloadWindow();
      return;
    case svc::answer::No:
      // The record's line arrays keep the edited text; only the databases keep the old lines.
      ask(kNotSavedNotice, svc::style::Critical, kNotSavedTitle);
      unloadWindow();
      return;
    // Cancel or any other answer keeps the window open with HeadFootChanged still 1.
    default:
      sitxEdit1_[0]->setFocus(Qt::OtherFocusReason);
      return;
  }
}

ui::ChildWindow* makeHeadFootWindow() {
  return new frmHeadFoot;
}
