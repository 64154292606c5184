/*
 * Adds the print options to the calculators' print frame, moves its three buttons onto this object
 * and carries out a print. Each check box writes 1 or 0 straight into one of the public option
 * fields through the pointer given to option, so printAnalysis reads the options as they stand at
 * the click. printAnalysis writes the print tables, runs the analysis report, then the itemised
 * and policy schedules. A failed write returns false, and choiceClicked then leaves the frame
 * showing. addReportParts also lives here, because it creates the amortisation table and this
 * object and sizes the window from their frames.
 */
#include "analyses/death/NAPrint.h"

#include <algorithm>

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/common/NAPrintRows.h"
#include "analyses/death/AmortGrid.h"
#include "analyses/death/frmNeedsAnalysis.h"
#include "core/value/AppError.h"
#include "details/persdet/PolicyReports.h"
#include "details/policies/PolicyProjection.h"
#include "platform/report/PrintDatabase.h"
#include "platform/report/ReportObject.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/CoveringFrames.h"
#include "platform/ui/Twips.h"

namespace analyses {

namespace {

// The twin's kind decides the frame's place and the width of the amortisation option.
bool isDeath(const frmNeedsAnalysis& w) {
  return w.twin().fields.kind == NAKind::Death;
}

// Title, template path and destination are set on the one shared main report before setAction(1),
// so each report of a print takes its own settings.
void runReport(const std::string& title, const std::string& templateFile, int destination) {
  report::ReportObject& rpt = report::rptMainPrint();
  rpt.setWindowTitle(title);
  rpt.setReportFileName(calc::templatePath(templateFile));
  rpt.setDestination(destination);
  rpt.setAction(1);
}

}  // namespace

// Parented to the window, so Qt deletes this object with it.
NAPrint::NAPrint(frmNeedsAnalysis& window) : QObject(&window), window_(window) {
  QFrame* frame = window_.fraPrint();
  frame->setFrameShape(QFrame::NoFrame);
  frame->setMinimumSize(ui::twipsToPixels(kPrintFrameWidth), ui::twipsToPixels(kPrintFrameHeight));

  const bool death = isDeath(window_);
  QCheckBox* boxes[] = {
      option("Check4", "Include Itemised Particulars", 3255, &IncludeItemised),
      option("chkPolInvestSchudule", "Policies && Investments Schedule", 3855, &IncludePolSchedule),
      option("Check1", "Include Amortization", death ? 2655 : 3015, &IncludeAmort),
      option("Check3", "Include Notes", 2175, &IncludeNotes),
  };
  // Between "&View/Export report" and "C&ancel".
  QVBoxLayout* layout = static_cast<QVBoxLayout*>(frame->layout());
  // Inserting each box at at + i pushes Cancel one place down every time, so the four keep their
  // order above it: with Cancel at 2, the boxes take 2 to 5 and Cancel ends at 6.
  const int at = layout->indexOf(window_.cmdPrintCancel());
  for (int i = 0; i < 4; ++i) layout->insertWidget(at + i, boxes[i]);
  for (QPushButton* b : {window_.cmdPD(), window_.cmdVR()})
    b->setMinimumSize(ui::twipsToPixels(3135), ui::twipsToPixels(495));
  window_.cmdPrintCancel()->setMinimumSize(ui::twipsToPixels(1335), ui::twipsToPixels(495));
  layout->setAlignment(window_.cmdPrintCancel(), Qt::AlignHCenter);

  // The frame's own buttons run this routine, not the calculators' one.
  QObject::disconnect(window_.cmdPrint(), &QPushButton::clicked, &window_, nullptr);
  QObject::disconnect(window_.cmdPD(), &QPushButton::clicked, &window_, nullptr);
  QObject::disconnect(window_.cmdVR(), &QPushButton::clicked, &window_, nullptr);
  connect(window_.cmdPrint(), &QPushButton::clicked, this, [this] { printClicked(); });
  connect(window_.cmdPD(), &QPushButton::clicked, this,
          [this] { choiceClicked(report::ToPrinter); });
  connect(window_.cmdVR(), &QPushButton::clicked, this,
          [this] { choiceClicked(report::ToPreview); });
}

// `value` points into this object's own option fields, which live as long as the box.
QCheckBox* NAPrint::option(const char* name, const char* caption, int width, int* value) {
  auto* box = new QCheckBox(caption, window_.fraPrint());
  box->setObjectName(name);
  box->setFont(QFont("MS Sans Serif", 12));
  // The designed width, or more where this platform's font needs it for the whole caption.
  box->setMinimumSize(std::max(ui::twipsToPixels(width), box->sizeHint().width()),
                      ui::twipsToPixels(375));
  // Boxes start unchecked and the fields start at 0, so the two agree before the first toggle.
  connect(box, &QCheckBox::toggled, this, [value](bool checked) { *value = checked ? 1 : 0; });
  return box;
}

// In twips; used both to place the frame and to size the window in addReportParts.
int NAPrint::frameLeft() const {
  return isDeath(window_) ? 3735 : 3975;
}

int NAPrint::frameTop() const {
  return isDeath(window_) ? 720 : 840;
}

// Calculates first, so the frame opens on the current answers; it is sized to its contents before
// it is moved.
void NAPrint::printClicked() {
  window_.calculate();
  QFrame* frame = window_.fraPrint();
  ui::showFramePlaced(&window_, frame, [this, frame] {
    frame->adjustSize();
    frame->move(ui::twipsToPixels(frameLeft()), ui::twipsToPixels(frameTop()));
  });
}

void NAPrint::choiceClicked(int destination) {
  // Stored before printing, because every report of this print reads it.
  PrintDest = destination;
  // The window stayed in use while the frame showed: print the answers of the inputs as they
  // stand now.
  window_.calculate();
  if (!printAnalysis()) return;
  // Hidden only after a print that succeeded.
  window_.fraPrint()->hide();
}

bool NAPrint::printAnalysis() {
  auto& rec = record::currentRecord();
  const NATwin& fields = window_.twin().fields;
  const NAReportTexts& texts = reportTexts(fields.kind);

  // The monthly figures and answers are read from the window's result boxes as shown, not
  // calculated again.
  NAShown shown;
  shown.monthlyAvailable = window_.numMonIncAvail_->value();
  shown.monthlyRequired = window_.numIncReqFV_->value();
  shown.answer1 = window_.txtAns1_->text().toStdString();
  shown.answer2 = window_.txtAns2_->text().toStdString();
  shown.includeNotes = IncludeNotes == 1;
  try {
    report::PrintDatabase db(rec.text("PrintDbPath"));
    db.editRow("NADeath", naDeathRow(rec, fields, shown));
    if (IncludeAmort == 1) {
      // The rows of the client's own capital, not of the capital search's last trial.
      naProjectRecord(rec, fields, window_.form_);
      // Recomputes the projection first, so the row count and rows come from the client's own
      // capital.
      const int n =
          amortRowCount(static_cast<int>(rec.num("NAYearsCovered")), rec.num(fields.period));
      rec.set("AmortRowCount", tv::Variant(static_cast<int16_t>(n)));
      db.replaceRows("Amort", amortRows(rec, window_.form_, n));
    }
    db.close();
  } catch (const tv::AppError& e) {
    persdet::reportPrintFailure(e.description());
    return false;
  }
  // Only one analysis report runs: the amortisation template takes the place of the plain one.
  if (IncludeAmort == 1)
    runReport(texts.amortTitle, texts.amortTemplateFile, PrintDest);
  else
    runReport(texts.title, texts.templateFile, PrintDest);

  // itemiseWanted decides, not the option alone; a failure here stops the policy schedule.
  if (itemiseWanted(rec, fields, IncludeItemised == 1) && !printItemised()) return false;

  if (IncludePolSchedule == 1) {
    // The schedule's destination goes through the record field PolInvPrintDest, and
    // CalculatePolInv runs before its forward maturity value is read.
    rec.set("PolInvPrintDest", tv::Variant(static_cast<int16_t>(PrintDest)));
    policies::CalculatePolInv(rec);
    if (!persdet::PrintPolInvSchedule(rec, policies::lastForwardValues().InvBensMatValueFwdAmount))
      return false;
  }
  return true;
}

// Written in a print transaction of its own, after the analysis report has been started.
bool NAPrint::printItemised() {
  const auto& rec = record::currentRecord();
  const NATwin& fields = window_.twin().fields;
  try {
    report::PrintDatabase db(rec.text("PrintDbPath"));
    writeItemiseSchedule(db, itemiseHeading(rec, fields.kind),
                         itemiseGroups(rec, fields, IncludeItemised == 1));
    db.close();
  } catch (const tv::AppError& e) {
    persdet::reportPrintFailure(e.description());
    return false;
  }
  runReport(kItemiseTitle, kItemiseTemplate, PrintDest);
  return true;
}

// The window's buttons for the table and the report, and both frames.
void frmNeedsAnalysis::addReportParts(QHBoxLayout* buttons) {
  // Not auto-default, so Enter does not press it.
  cmdAmort_ = new QPushButton("&Amortization", this);
  cmdAmort_->setObjectName("cmdAmort");
  cmdAmort_->setAutoDefault(false);
  buttons->addWidget(cmdAmort_);
  buttons->addWidget(cmdPrint());
  amort_ = new AmortTable(*this, cmdAmort_);
  // print_ must exist before the size below, which asks it for the frame's place.
  print_ = new NAPrint(*this);
  // Both frames lie wholly inside the window.
  setMinimumSize(ui::twipsToPixels(std::max(kGridFrameLeft + kGridFrameMaxWidth,
                                            print_->frameLeft() + kPrintFrameWidth)) +
                     8,
                 ui::twipsToPixels(std::max(kGridFrameTop + kGridFrameMaxHeight,
                                            print_->frameTop() + kPrintFrameHeight)) +
                     8);
}

}  // namespace analyses
