/*
 * Builds the blank-questionnaire window: a check box per kQuestionnaires entry in table order, a
 * copies box with its spin button, and three buttons. Printing and viewing both walk the ticked
 * boxes and drive the shared report object rptMainPrint, setting its file name, destination and
 * related properties before runReport starts each run. The copies rules live in stepCopies and
 * copiesToPrint. The box's own range error and a refused print show the same message.
 */
#include "output/setup/frmBlankAnaQuestion.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings/Settings.h"
#include "output/setup/Questionnaires.h"
#include "platform/report/ReportObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/ControlNames.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TitleButtons.h"

namespace {

constexpr const char* kCaption = "Blank Analysis Questionnaires ";
constexpr const char* kCopiesHint = "This value only applies to printing directly to the printer";
constexpr const char* kCopiesRangeText =
    "The number of copies must be a whole number from 1 to 99.";
constexpr const char* kCopiesRangeTitle = "Number of copies !";

}  // namespace

frmBlankAnaQuestion::frmBlankAnaQuestion(QWidget* parent)
    : ui::ChildWindow("frmBlankAnaQuestion", parent) {
  setWindowTitle(kCaption);
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(12);
  setFont(font);

  auto* layout = new QVBoxLayout(this);
  // checks_[i] stands for kQuestionnaires[i]; the print and view loops rely on that shared index.
  for (size_t i = 0; i < checks_.size(); ++i) {
    const setup::Questionnaire& q = setup::kQuestionnaires[i];
    checks_[i] = new QCheckBox(q.caption, this);
    checks_[i]->setObjectName(q.checkBox);
    layout->addWidget(checks_[i]);
  }

  auto* copies = new QHBoxLayout;
  Label1_[0] = new QLabel("Number of copies                :", this);
  // The two labels take the indexed names 2 and 3, as the Label1_ member notes.
  Label1_[0]->setObjectName(ui::indexed("Label1", 2));
  copies->addWidget(Label1_[0]);
  numCopies_ = new ui::NumberBox("numCopies", ui::NumberBox::Kind::Whole, this);
  numCopies_->setDigits(2);
  numCopies_->setGrouping(false);
  numCopies_->setRange(setup::kMinCopies, setup::kMaxCopies);
  numCopies_->setToolTip(kCopiesHint);
  // Four nines in the box's font give room for the two digits the box allows.
  numCopies_->setFixedWidth(numCopies_->fontMetrics().horizontalAdvance("9999"));
  // Starts at 1, so printing with the box untouched prints one copy.
  numCopies_->setValue(1);
  copies->addWidget(numCopies_);
  spCopies_ = new ui::SpinButton("spCopies", this);
  spCopies_->setToolTip(kCopiesHint);
  copies->addWidget(spCopies_);
  copies->addStretch();
  layout->addLayout(copies);

  Label1_[1] = new QLabel(kCopiesHint, this);
  Label1_[1]->setObjectName(ui::indexed("Label1", 3));
  layout->addWidget(Label1_[1]);

  auto* buttons = new QHBoxLayout;
  cmdOk_ = new QPushButton("&OK", this);
  cmdOk_->setObjectName("cmdOk");
  cmdPD_ = new QPushButton("P&rint directly to printer ", this);
  cmdPD_->setObjectName("cmdPD");
  cmdVR_ = new QPushButton("&View/Export report ", this);
  cmdVR_->setObjectName("cmdVR");
  for (auto* b : {cmdOk_, cmdPD_, cmdVR_}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(cmdOk_, &QPushButton::clicked, this, [this] { unloadWindow(); });
  connect(cmdPD_, &QPushButton::clicked, this, [this] { cmdPDClick(); });
  connect(cmdVR_, &QPushButton::clicked, this, [this] { cmdVRClick(); });
  connect(spCopies_, &ui::SpinButton::up, this, [this] { spCopiesStep(true); });
  connect(spCopies_, &ui::SpinButton::down, this, [this] { spCopiesStep(false); });
  connect(numCopies_, &ui::NumberBox::rangeError, this, [this] { numCopiesRangeError(); });

  // Fixed to its laid-out size, so the window cannot be resized.
  setFixedSize(sizeHint());
}

void frmBlankAnaQuestion::load() {
  // Fixed single border: a close box, no minimise or maximise button.
  ui::setTitleButtons(this, ui::TitleButton::Close);
}

void frmBlankAnaQuestion::runReport(report::ReportObject& rpt) {
  // Setting the action runs the report with the properties already set, so lastRunFailed can be
  // read as soon as this returns.
  rpt.setAction(1);
}

void frmBlankAnaQuestion::cmdPDClick() {
  bool any = false;
  for (auto* c : checks_) any = any || c->isChecked();
  // With nothing ticked the button does nothing: no message, and the copies box is not checked.
  if (!any) return;
  // Emptiness is judged from the text, because an empty box's value reads as 0 and would otherwise
  // be refused instead of printing one copy.
  const auto copies =
      setup::copiesToPrint(numCopies_->value(), numCopies_->text().trimmed().isEmpty());
  if (!copies) {
    numCopiesRangeError();
    return;
  }
  report::ReportObject& rpt = report::rptMainPrint();
  for (size_t i = 0; i < checks_.size(); ++i) {
    if (!checks_[i]->isChecked()) continue;
    rpt.setReportFileName(
        setup::templatePath(settings::programDir(), setup::kQuestionnaires[i].templateFile));
    rpt.setCopiesToPrinter(*copies);
    rpt.setDestination(report::ToPrinter);
    runReport(rpt);
    // The failure was told; the questionnaires after it would fail alike (no printer, say).
    if (rpt.lastRunFailed()) break;
  }
  // Other windows never set the copies: leave the count every other direct print expects.
  rpt.setCopiesToPrinter(1);
}

// Previewing takes no copies and does not stop on a failed run; each ticked questionnaire opens
// under its own preview title.
void frmBlankAnaQuestion::cmdVRClick() {
  report::ReportObject& rpt = report::rptMainPrint();
  for (size_t i = 0; i < checks_.size(); ++i) {
    if (!checks_[i]->isChecked()) continue;
    rpt.setReportFileName(
        setup::templatePath(settings::programDir(), setup::kQuestionnaires[i].templateFile));
    rpt.setWindowTitle(setup::kQuestionnaires[i].previewTitle);
    rpt.setDestination(report::ToPreview);
    runReport(rpt);
  }
}

void frmBlankAnaQuestion::spCopiesStep(bool up) {
  const setup::CopiesStep step = setup::stepCopies(numCopies_->value(), up);
  // A box reading 0 gives acted false, so the value is left as typed.
  if (step.beep) svc::services().beep();
  if (step.acted) numCopies_->setValue(step.value);
}

void frmBlankAnaQuestion::numCopiesRangeError() {
  // Shown both for the box's range error and for a direct print refused by copiesToPrint.
  svc::services().msgBox(kCopiesRangeText, svc::style::Critical, kCopiesRangeTitle);
}

// The caller receives a window with no parent.
ui::ChildWindow* makeBlankQuestionnaireWindow() {
  return new frmBlankAnaQuestion;
}
