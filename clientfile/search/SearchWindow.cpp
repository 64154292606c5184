#include "clientfile/search/SearchWindow.h"

#include <QApplication>
#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/record/ClientRecord.h"
#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "platform/report/ReportObject.h"
#include "platform/services/Services.h"
#include "platform/ui/ScheduleGrid.h"
#include "platform/ui/TitleButtons.h"
#include "platform/ui/Twips.h"

namespace search {

namespace {

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QString cellText(const tv::Variant& v) {
  if (v.isNull() || v.isEmpty()) return {};
  return QString::fromStdString(v.toText());
}

}  // namespace

QString dateCell(const tv::Variant& day) {
  if (!day.isNumeric()) return {};
  const double d = day.toDouble();
  if (d == tv::kEmptyDateBox || !tv::isPresentDate(d)) return {};
  return QString::fromStdString(tv::formatDate(static_cast<int>(d)));
}

SearchWindow::SearchWindow(const QString& name, const QString& caption, QWidget* parent)
    : ui::ChildWindow(name, parent) {
  setWindowTitle(caption);

  cmdOK_ = button("cmdOK", "&OK", this);
  cmdSearch_ = button("cmdSearch", "&Search", this);
  cmdPrint_ = button("cmdPrint", "&Print", this);

  DBGrid1_ = new ui::ScheduleGrid("DBGrid1", this);
  DBGrid1_->setFixedCols(0);
  DBGrid1_->setScrollBars(ui::ScheduleGrid::ScrollBars::Vertical);

  // The print frame lies over the grid; hidden until Print has rows for it.
  Frame3_ = new QFrame(this);
  Frame3_->setObjectName("Frame3");
  Frame3_->setFrameShape(QFrame::Box);
  Frame3_->setAutoFillBackground(true);
  QPalette cyan = Frame3_->palette();
  cyan.setColor(QPalette::Window, Qt::cyan);
  Frame3_->setPalette(cyan);
  auto* frameLayout = new QVBoxLayout(Frame3_);
  cmdPD_ = button("cmdPD", "P&rint directly to printer", Frame3_);
  cmdVR_ = button("cmdVR", "&View/Export report", Frame3_);
  cmdCancel_ = button("cmdCancel", "&Cancel", Frame3_);
  for (auto* b : {cmdPD_, cmdVR_, cmdCancel_}) frameLayout->addWidget(b);
  Frame3_->hide();

  connect(cmdOK_, &QPushButton::clicked, this, [this] { unloadWindow(); });
  connect(cmdSearch_, &QPushButton::clicked, this, [this] { search(); });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { Print(); });
  connect(cmdPD_, &QPushButton::clicked, this, [this] {
    SearchPrintDest_ = report::ToPrinter;
    RunSearchReport();
  });
  connect(cmdVR_, &QPushButton::clicked, this, [this] {
    SearchPrintDest_ = report::ToPreview;
    RunSearchReport();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { hidePrintFrame(); });
  // Enter in a criterion searches.
  setKeyButtons(this, cmdSearch_, cmdOK_);
  // Shown, the frame takes the keyboard on its harmless choice, so that a stray Enter previews
  // rather than prints and the keys pressed next do not change the criteria hidden behind it.
  setKeyButtons(Frame3_, cmdVR_, cmdCancel_);
}

void SearchWindow::load() {
  // A fixed border without minimise or maximise buttons.
  ui::setTitleButtons(this, ui::TitleButton::Close);
}

void SearchWindow::placeShared(int width, int gridTop, int gridHeight,
                               const std::vector<QWidget*>& criteria) {
  const int buttonLeft = width - 1335 - 240;
  cmdOK_->setGeometry(ui::twipsRect(buttonLeft, 240, 1335, 495));
  cmdSearch_->setGeometry(ui::twipsRect(buttonLeft, 840, 1335, 495));
  cmdPrint_->setGeometry(ui::twipsRect(buttonLeft, 1440, 1335, 495));
  DBGrid1_->setGeometry(ui::twipsRect(120, gridTop, width - 240, gridHeight));
  DBGrid1_->setTwipsSize(width - 240, gridHeight);
  Frame3_->setGeometry(ui::twipsRect((width - 3600) / 2, gridTop + 360, 3600, 1800));
  setFixedSize(ui::twipsToPixels(width), ui::twipsToPixels(gridTop + gridHeight + 120));

  // Tab reads the criteria first and then the buttons: by position alone the button column
  // would fall between the criteria lines beside it.
  std::vector<QWidget*> order = criteria;
  for (QWidget* w : std::initializer_list<QWidget*>{cmdOK_, cmdSearch_, cmdPrint_, DBGrid1_, cmdPD_,
                                                    cmdVR_, cmdCancel_})
    order.push_back(w);
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  keepOwnTabOrder();
}

void SearchWindow::showRows(const std::vector<GridColumn>& columns, std::vector<SearchRow> rows) {
  gridRows_ = std::move(rows);
  DBGrid1_->setRows(1);  // the headings only, so no old cell outlives the search
  DBGrid1_->setColumns(columns);
  // The name column takes what the others leave of the grid, less room for the scroll bar.
  int others = 0;
  for (size_t c = 1; c < columns.size(); ++c) others += columns[c].width;
  DBGrid1_->setColWidth(0, std::max(columns[0].width, DBGrid1_->twipsWidth() - others - 360));
  DBGrid1_->setColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
  DBGrid1_->setRows(static_cast<int>(gridRows_.size()) + 1);
  int r = 1;
  for (const SearchRow& row : gridRows_) {
    DBGrid1_->setText(r, 0, cellText(row.name));
    DBGrid1_->setText(r, 1, dateCell(row.birthDate));
    DBGrid1_->setText(r, 2, cellText(row.third));
    if (columns.size() > 3) DBGrid1_->setText(r, 3, dateCell(row.reviewDate));
    ++r;
  }
}

std::string SearchWindow::clientDbPath() const {
  return record::currentRecord().text("DataDbPath");
}

void SearchWindow::reportFailure(const std::string& what, const std::string& description) const {
  svc::services().msgBox(what + "\r\n" + description, svc::style::Critical, "");
}

void SearchWindow::Print() {
  if (!search()) return;
  Schedule read;
  try {
    read = readSchedule();
  } catch (const tv::AppError& e) {
    reportFailure("The search table \"DBSearch\" of the client database could not be read.",
                  e.description());
    return;
  }
  if (read.rows.empty()) {
    svc::services().msgBox("No Data found to Print !", svc::style::OkOnly, "");
    return;
  }
  schedule_ = std::move(read);
  Frame3_->raise();
  Frame3_->show();
}

void SearchWindow::FindSARSPrint() {
  if (!schedule_) return;
  try {
    WriteSchedule(report::printDatabasePath(), *schedule_);
  } catch (const tv::AppError& e) {
    reportFailure("The schedule could not be written into \"Print.mdb\".", e.description());
    return;
  }
  report::ReportObject& rpt = report::rptMainPrint();
  rpt.setReportFileName(settings::programDir() + "\\" + schedule_->templateFile);
  if (SearchPrintDest_ == report::ToPreview) rpt.setWindowTitle(schedule_->previewTitle);
  rpt.setDestination(SearchPrintDest_);
  rpt.setAction(1);
}

void SearchWindow::RunSearchReport() {
  {
    svc::WaitCursor wait;
    FindSARSPrint();
  }
  hidePrintFrame();
}

void SearchWindow::hidePrintFrame() {
  // The keyboard goes back to Print, from which the frame is reached again.
  const bool hadFocus = Frame3_->isAncestorOf(QApplication::focusWidget());
  Frame3_->hide();
  if (hadFocus) cmdPrint_->setFocus();
}

}  // namespace search
