/*
 * Builds the "Search For Birthdays" window: a kind choice, an order choice, two age boxes and a
 * month list over the shared search grid. search() checks the ages and the month, refills DBSearch
 * for the kind and month, reads it back through the age range taken on the clock service's today,
 * and shows it under the kind's column titles. readSchedule() reads DBSearch again without the age
 * range. Each option set is exclusive only within its own frame, because Qt groups radio buttons
 * by parent.
 */
#include "clientfile/search/frmFindBirthdays.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "core/value/AppError.h"
#include "platform/db/Database.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"

namespace search {

namespace {

constexpr int kWidth = 8895;
constexpr int kGridTop = 2520;
constexpr int kGridHeight = 3600;

// The object name carries the index: index 8 gives "Option8", matching the Option_ slot the caller
// stores the button in.
QRadioButton* option(int index, const QString& caption, QWidget* parent, int top) {
  auto* o = new QRadioButton(caption, parent);
  o->setObjectName(QStringLiteral("Option%1").arg(index));
  o->setGeometry(ui::twipsRect(240, top, 2280, 300));
  return o;
}

// A whole-number box of two digits held between 0 and 99, without thousands grouping, so an age
// such as 45 shows and reads back as 45.
ui::NumberBox* ageBox(const char* name, QWidget* parent, int left, double value) {
  auto* box = new ui::NumberBox(name, ui::NumberBox::Kind::Whole, parent);
  box->setDigits(2);
  box->setRange(0, 99);
  box->setGrouping(false);
  box->setGeometry(ui::twipsRect(left, 1920, 600, 375));
  box->setValue(value);
  return box;
}

}  // namespace

frmFindBirthdays::frmFindBirthdays(QWidget* parent)
    : SearchWindow("frmFindBirthdays", "Search For Birthdays", parent) {
  Frame4_ = new QGroupBox("Produce list of Birthdays for. . . .", this);
  Frame4_->setObjectName("Frame4");
  Frame4_->setGeometry(ui::twipsRect(240, 120, 3480, 1560));
  Option_[1] = option(1, "Clients", Frame4_, 360);
  Option_[2] = option(2, "Spouses", Frame4_, 780);
  Option_[3] = option(3, "Dependants", Frame4_, 1200);

  Frame2_ = new QGroupBox("Order by : . . .", this);
  Frame2_->setObjectName("Frame2");
  Frame2_->setGeometry(ui::twipsRect(3960, 120, 2640, 1140));
  Option_[8] = option(8, "Last Name", Frame2_, 360);
  Option_[9] = option(9, "Birthday", Frame2_, 720);

  ui::label("Label1", "Age between ", this)->setGeometry(ui::twipsRect(240, 1950, 1200, 300));
  numStartAge_ = ageBox("numStartAge", this, 1440, 0);
  ui::label("Label2", "and", this)->setGeometry(ui::twipsRect(2160, 1950, 420, 300));
  numEndAge_ = ageBox("numEndAge", this, 2640, 99);
  ui::label("Label3", "years.", this)->setGeometry(ui::twipsRect(3360, 1950, 720, 300));

  ui::label("Label4", "Month", this)->setGeometry(ui::twipsRect(4320, 1950, 720, 300));
  Combo1_ = new QComboBox(this);
  Combo1_->setObjectName("Combo1");
  Combo1_->setEditable(false);
  Combo1_->addItems({"1 - January", "2 - February", "3 - March", "4 - April", "5 - May", "6 - June",
                     "7 - July", "8 - August", "9 - September", "10 - October", "11 - November",
                     "12 - December"});
  // Starts with no month chosen: currentIndex() is then -1, so search() computes month 0 and asks
  // for a month; choosing "3 - March" (index 2) gives month 3.
  Combo1_->setCurrentIndex(-1);
  Combo1_->setGeometry(ui::twipsRect(5040, 1920, 2040, 375));

  Option_[1]->setChecked(true);
  Option_[8]->setChecked(true);

  placeShared(kWidth, kGridTop, kGridHeight,
              {Option_[1], Option_[2], Option_[3], Option_[8], Option_[9], numStartAge_, numEndAge_,
               Combo1_});
  showRows({{"Client Name", 3600}, {"BirthDate", 1440}, {"IDNumber", 1900}}, {});
}

Kind frmFindBirthdays::kind() const {
  if (Option_[2]->isChecked()) return Kind::Spouses;
  if (Option_[3]->isChecked()) return Kind::Dependants;
  return Kind::Clients;
}

BirthdayOrder frmFindBirthdays::order() const {
  return Option_[9]->isChecked() ? BirthdayOrder::Birthday : BirthdayOrder::LastName;
}

bool frmFindBirthdays::search() {
  const int startAge = static_cast<int>(numStartAge_->value());
  const int endAge = static_cast<int>(numEndAge_->value());
  // Equal ages pass, so 30 and 30 lists those aged 30; only an end age below the start age is
  // refused, and that is before the database is opened.
  if (endAge < startAge) {
    svc::services().msgBox(
        "Please ensure that the 'From' Age is less than or equal to the 'End' Age.",
        svc::style::OkOnly, "");
    numStartAge_->setFocus();
    return false;
  }
  const int month = Combo1_->currentIndex() + 1;
  if (month < 1) {
    svc::services().msgBox("Please select a Month to search in.", svc::style::OkOnly, "");
    Combo1_->setFocus();
    return false;
  }
  const Kind k = kind();
  std::vector<SearchRow> rows;
  try {
    // The wait cursor lives only for the open, fill and read; it is gone before any failure
    // message shows.
    svc::WaitCursor wait;
    auto clientDb = db::Database::open(clientDbPath());
    FillBirthdaySearch(*clientDb, k, month);
    // The month picks the rows written to DBSearch, while the age range only narrows what is read
    // back, so DBSearch keeps the whole month for readSchedule().
    rows = ReadBirthdayRows(*clientDb, k, order(),
                            ageRange(svc::services().today(), startAge, endAge));
    clientDb->close();
  } catch (const tv::AppError& e) {
    reportFailure("The client database could not be searched.", e.description());
    return false;
  }
  // The third column follows the kind: the identity number for clients, the client's name for
  // spouses and dependants.
  switch (k) {
    case Kind::Clients:
      showRows({{"Client Name", 3600}, {"BirthDate", 1440}, {"IDNumber", 1900}}, std::move(rows));
      break;
    case Kind::Spouses:
      showRows({{"Spouse", 3000}, {"BirthDate", 1440}, {"Client Name", 3000}}, std::move(rows));
      break;
    case Kind::Dependants:
      showRows({{"Dependant", 3000}, {"BirthDate", 1440}, {"Client Name", 3000}}, std::move(rows));
      break;
  }
  return true;
}

// Nothing is refilled: DBSearch is read as the last search() left it, in the order now chosen, and
// a tv::AppError here is not caught but passes to the caller.
Schedule frmFindBirthdays::readSchedule() {
  // The schedule lists the whole month, whatever the ages.
  auto clientDb = db::Database::open(clientDbPath());
  auto rows = ReadBirthdayRows(*clientDb, kind(), order());
  clientDb->close();
  return birthdaySchedule(kind(), std::move(rows));
}

ui::ChildWindow* makeFindBirthdaysWindow() {
  return new frmFindBirthdays;
}

}  // namespace search
