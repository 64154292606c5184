/*
 * Builds the "Search For Review Dates" window: three listing options, two of them with their own
 * pair of date boxes, plus analysis and order frames that stay disabled until a range listing is
 * chosen. Four int members mirror the date boxes through their changed signals, and search() reads
 * those mirrors rather than the boxes. Choosing a listing enables its controls and searches at
 * once when its range is complete, and a click on an analysis or order option searches
 * immediately. search() refills DBSearch and redraws the grid, while readSchedule() only reads
 * DBSearch back with the range as the boxes show it.
 */
#include "clientfile/search/frmFindSARS.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "platform/db/Database.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Twips.h"

namespace search {

namespace {

constexpr int kWidth = 8895;
constexpr int kGridTop = 3120;
constexpr int kGridHeight = 3600;

QRadioButton* option(int index, const QString& caption, QWidget* parent, int left, int top,
                     int width) {
  auto* o = new QRadioButton(caption, parent);
  o->setObjectName(QStringLiteral("Option%1").arg(index));
  o->setGeometry(ui::twipsRect(left, top, width, 300));
  return o;
}

// Every date box starts disabled; optionChosen() enables only the pair of the chosen listing.
ui::DateBox* dateBox(const char* name, QWidget* parent, int left, int top) {
  auto* box = new ui::DateBox(name, parent);
  box->setGeometry(ui::twipsRect(left, top, 1500, 375));
  box->setEnabled(false);
  return box;
}

QGroupBox* frame(const char* name, const QString& caption, QWidget* parent, int left, int top,
                 int width, int height) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(name);
  f->setGeometry(ui::twipsRect(left, top, width, height));
  f->setEnabled(false);
  return f;
}

// An empty box gives an empty string; otherwise the box's date as tv::formatDate writes it, for
// the schedule's header.
std::string boxText(const ui::DateBox* box) {
  return box->isEmpty() ? std::string() : tv::formatDate(box->value());
}

}  // namespace

// The four mirrors start as the empty-box value, so neither range is complete and choosing a range
// listing does not search until both its dates are typed.
frmFindSARS::frmFindSARS(QWidget* parent)
    : SearchWindow("frmFindSARS", "Search For Review Dates", parent),
      LastRevDateStart_(tv::kEmptyDateBox),
      LastRevDateEnd_(tv::kEmptyDateBox),
      NextRevDateStart_(tv::kEmptyDateBox),
      NextRevDateEnd_(tv::kEmptyDateBox) {
  Option_[1] = option(1, "Produce list of entire database", this, 240, 240, 4200);
  Option_[2] = option(2, "Date Last Reviewed - between", this, 240, 720, 3120);
  dtLastRevDateStart_ = dateBox("dtLastRevDateStart", this, 3480, 690);
  ui::label("Label1", "and", this)->setGeometry(ui::twipsRect(5100, 720, 480, 300));
  dtLastRevDateEnd_ = dateBox("dtLastRevDateEnd", this, 5640, 690);
  Option_[3] = option(3, "Date Next Review - between", this, 240, 1200, 3120);
  dtNextRevDateStart_ = dateBox("dtNextRevDateStart", this, 3480, 1170);
  ui::label("Label2", "and", this)->setGeometry(ui::twipsRect(5100, 1200, 480, 300));
  dtNextRevDateEnd_ = dateBox("dtNextRevDateEnd", this, 5640, 1170);

  Frame1_ = frame("Frame1", "Which Needs Analysis : . . .", this, 240, 1680, 4320, 1260);
  Option_[4] = option(4, "Death", Frame1_, 240, 360, 1800);
  Option_[5] = option(5, "Disability", Frame1_, 2160, 360, 1920);
  Option_[6] = option(6, "Retirement", Frame1_, 240, 780, 1800);
  Option_[7] = option(7, "Education", Frame1_, 2160, 780, 1920);
  Frame2_ = frame("Frame2", "Order by : . . .", this, 4800, 1680, 2400, 1260);
  Option_[8] = option(8, "Last Name", Frame2_, 240, 360, 2040);
  Option_[9] = option(9, "Review Date", Frame2_, 240, 780, 2040);

  // Each group of its own: otherwise Qt takes every option button of the window for one group
  // when it decides which of them Tab stops at, and Tab would skip the two frames.
  for (auto [first, last] : {std::pair{1, 3}, std::pair{4, 7}, std::pair{8, 9}}) {
    auto* group = new QButtonGroup(this);
    for (int i = first; i <= last; ++i) group->addButton(Option_[i]);
  }
  // setChecked() does not emit clicked, so these defaults start no search.
  Option_[1]->setChecked(true);
  Option_[4]->setChecked(true);
  Option_[8]->setChecked(true);

  placeShared(kWidth, kGridTop, kGridHeight,
              {Option_[1], Option_[2], dtLastRevDateStart_, dtLastRevDateEnd_, Option_[3],
               dtNextRevDateStart_, dtNextRevDateEnd_, Option_[4], Option_[5], Option_[6],
               Option_[7], Option_[8], Option_[9]});
  columnsFor(Listing::EntireDatabase, {});

  connect(Option_[1], &QRadioButton::clicked, this,
          [this] { optionChosen(Listing::EntireDatabase); });
  connect(Option_[2], &QRadioButton::clicked, this,
          [this] { optionChosen(Listing::LastReviewed); });
  connect(Option_[3], &QRadioButton::clicked, this, [this] { optionChosen(Listing::NextReview); });
  // These options sit in frames enabled only for a range listing, so each click searches the
  // chosen range; with a date still missing that search finds nothing.
  for (int i = 4; i <= 9; ++i)
    connect(Option_[i], &QRadioButton::clicked, this, [this] { search(); });

  // The lambdas hold references to this window's own members, so each changed signal writes the
  // box's day number straight into the mirror search() reads.
  wireRange(dtLastRevDateStart_, dtLastRevDateEnd_, LastRevDateStart_, LastRevDateEnd_);
  wireRange(dtNextRevDateStart_, dtNextRevDateEnd_, NextRevDateStart_, NextRevDateEnd_);
}

void frmFindSARS::activate() {
  // Only the first activation moves the focus; later activations leave it where the user left it.
  if (opened_) return;
  opened_ = true;
  // Every box is disabled at first; without this the window itself would hold the focus and the
  // arrow keys would reach nothing until Tab.
  Option_[1]->setFocus(Qt::TabFocusReason);
}

void frmFindSARS::wireRange(ui::DateBox* start, ui::DateBox* end, int& startDate, int& endDate) {
  connect(start, &ui::EditBox::changed, this, [start, &startDate] { startDate = start->value(); });
  connect(end, &ui::EditBox::changed, this, [end, &endDate] { endDate = end->value(); });
  // Limits are set only when a box loses focus: leaving the start box at 1 March makes the end box
  // refuse dates before 1 March, and leaving the end box caps the start box the same way.
  connect(start, &ui::EditBox::lostFocus, this, [start, end] { end->setMinDate(start->value()); });
  connect(end, &ui::EditBox::lostFocus, this, [start, end] { start->setMaxDate(end->value()); });
  // The box has already gone back to the date it held and keeps the focus.
  connect(start, &ui::DateBox::outOfLimits, this, [end](int typed) {
    // Speaks only when the end box holds a date earlier than the one typed; with the end box
    // empty, or the typed date not beyond it, the refusal passes silently.
    if (end->isEmpty() || end->value() >= typed) return;
    svc::services().msgBox("The Maximum Date allowed is " + tv::formatDate(end->value()),
                           svc::style::Critical, "Incorrect Date!");
  });
  connect(end, &ui::DateBox::outOfLimits, this, [start](int typed) {
    if (start->isEmpty() || typed >= start->value()) return;
    svc::services().msgBox("The Minimum Date allowed is " + tv::formatDate(start->value()),
                           svc::style::Critical, "Incorrect Date!");
  });
}

Listing frmFindSARS::listing() const {
  if (Option_[2]->isChecked()) return Listing::LastReviewed;
  if (Option_[3]->isChecked()) return Listing::NextReview;
  return Listing::EntireDatabase;
}

Analysis frmFindSARS::analysis() const {
  if (Option_[5]->isChecked()) return Analysis::Disability;
  if (Option_[6]->isChecked()) return Analysis::Retirement;
  if (Option_[7]->isChecked()) return Analysis::Education;
  return Analysis::Death;
}

ReviewOrder frmFindSARS::order() const {
  return Option_[9]->isChecked() ? ReviewOrder::ReviewDate : ReviewOrder::LastName;
}

void frmFindSARS::optionChosen(Listing chosen) {
  // The analysis and order frames apply only to a range; the date boxes of the listing not chosen
  // are disabled but keep their dates and mirrors.
  const bool range = chosen != Listing::EntireDatabase;
  Frame1_->setEnabled(range);
  Frame2_->setEnabled(range);
  dtLastRevDateStart_->setEnabled(chosen == Listing::LastReviewed);
  dtLastRevDateEnd_->setEnabled(chosen == Listing::LastReviewed);
  dtNextRevDateStart_->setEnabled(chosen == Listing::NextReview);
  dtNextRevDateEnd_->setEnabled(chosen == Listing::NextReview);
  // A range searches at once only when both its dates are there.
  if (chosen == Listing::LastReviewed &&
      !(LastRevDateStart_ > tv::kEmptyDateBox && LastRevDateEnd_ > tv::kEmptyDateBox))
    return;
  if (chosen == Listing::NextReview &&
      !(NextRevDateStart_ > tv::kEmptyDateBox && NextRevDateEnd_ > tv::kEmptyDateBox))
    return;
  // An incomplete range returns before this, leaving the grid with the rows and columns of the
  // earlier search.
  search();
}

void frmFindSARS::columnsFor(Listing chosen, std::vector<SearchRow> rows) {
  std::vector<GridColumn> columns{{"Client Name", 3600}, {"BirthDate", 1440}, {"IDNumber", 1900}};
  // Only a range listing gets the ReviewDate column, since the entire list's rows carry no review
  // date.
  if (chosen != Listing::EntireDatabase) columns.push_back({"ReviewDate", 1440});
  showRows(columns, std::move(rows));
}

bool frmFindSARS::search() {
  ReviewSearch s;
  s.listing = listing();
  s.analysis = analysis();
  // The range comes from the mirrors of the chosen listing only; a range missing a date is still
  // searched and finds nothing.
  if (s.listing == Listing::LastReviewed) {
    s.start = LastRevDateStart_;
    s.end = LastRevDateEnd_;
  } else if (s.listing == Listing::NextReview) {
    s.start = NextRevDateStart_;
    s.end = NextRevDateEnd_;
  }
  std::vector<SearchRow> rows;
  try {
    svc::WaitCursor wait;
    auto clientDb = db::Database::open(clientDbPath());
    FillReviewSearch(*clientDb, s);
    rows = ReadReviewRows(*clientDb, s.listing, order());
    clientDb->close();
  } catch (const tv::AppError& e) {
    reportFailure("The client database could not be searched.", e.description());
    return false;
  }
  // Columns follow the listing actually searched, so the grid never shows a ReviewDate column over
  // an entire list.
  columnsFor(s.listing, std::move(rows));
  return true;
}

// The range text comes from the boxes as displayed and the rows from DBSearch as the last search()
// left it; an open or read failure is a tv::AppError that is not caught here.
Schedule frmFindSARS::readSchedule() {
  const Listing l = listing();
  std::string start, end;
  if (l == Listing::LastReviewed) {
    start = boxText(dtLastRevDateStart_);
    end = boxText(dtLastRevDateEnd_);
  } else if (l == Listing::NextReview) {
    start = boxText(dtNextRevDateStart_);
    end = boxText(dtNextRevDateEnd_);
  }
  auto clientDb = db::Database::open(clientDbPath());
  auto rows = ReadReviewRows(*clientDb, l, order());
  clientDb->close();
  return reviewSchedule(l, start, end, std::move(rows));
}

ui::ChildWindow* makeFindSARSWindow() {
  return new frmFindSARS;
}

}  // namespace search
