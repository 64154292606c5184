#pragma once

// frmBlankAnaQuestion: prints or previews the ticked blank questionnaires through the report
// object rptMainPrint. Direct prints use the number of copies in the window and afterwards set
// the report object's copies back to 1, so that no later report prints several copies unasked.

#include <array>

#include "platform/ui/ChildWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace report {
class ReportObject;
}
namespace ui {
class NumberBox;
class SpinButton;
}  // namespace ui

class frmBlankAnaQuestion : public ui::ChildWindow {
  Q_OBJECT

 public:
  explicit frmBlankAnaQuestion(QWidget* parent = nullptr);

  ui::NumberBox* numCopies() const { return numCopies_; }
  ui::SpinButton* spCopies() const { return spCopies_; }

 protected:
  void load() override;
  // Sets the action to 1 once the other properties are set: the run ends before it returns.
  virtual void runReport(report::ReportObject& rpt);

 private:
  void cmdPDClick();
  void cmdVRClick();
  void spCopiesStep(bool up);
  void numCopiesRangeError();

  std::array<QCheckBox*, 4> checks_ = {};
  QLabel* Label1_[2] = {};  // Label1(2), Label1(3)
  ui::NumberBox* numCopies_ = nullptr;
  ui::SpinButton* spCopies_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdPD_ = nullptr;
  QPushButton* cmdVR_ = nullptr;
};

// What the File menu item "Print Blank Questionnaires" (mnuPrintBlank) registers for
// "frmBlankAnaQuestion".
ui::ChildWindow* makeBlankQuestionnaireWindow();
