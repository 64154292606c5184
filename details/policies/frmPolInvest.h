#pragma once

// frmPolInvest: the Policies & Investments window. It shows one record of the client's policy
// list at a time on three tabs, steps through the records, adds and deletes them, projects them
// (the Calculate action), enables the policy or the investment controls as the record is one or
// the other, edits the default CPI rate and prints the policy list and schedule through its print
// frame. Every edit goes straight into the shown record of the current client record. OK closes
// the window and hands control back to the analysis that opened it.

#include <QHash>
#include <QString>
#include <cstdint>

#include "core/value/Variant.h"
#include "platform/ui/ChildWindow.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QTabWidget;

namespace ui {
class NumberBox;
class OptionGroup;
}  // namespace ui

class frmPolInvest : public ui::ChildWindow {
  Q_OBJECT

 public:
  explicit frmPolInvest(QWidget* parent = nullptr);

  // The benefit projection of the policy list; other windows may equally call
  // policies::CalculatePolInv, which needs no window.
  void CalculatePolInv();
  // The Calculate button: refuses a loan against and an amount ceded on the shown record, else
  // projects and shows the record's forward values.
  void calculateAction();
  // Enables the investment controls only for a record without policy amounts, and the
  // policy-benefit controls only for one without investment amounts.
  void EnablePolInvSections();

  // The two policy reports with the print frame's choices, to PolInvPrintDest. False when the
  // print tables could not be written (the user has been told).
  bool PrintPolInvList();
  bool PrintPolInvSchedule();

  // A control by its name ("numDeathBen", "optDeathBen(2)", "cmdOk"); null when there is none.
  QWidget* control(const QString& name) const { return controls_.value(name); }
  bool cpiFrameOpen() const { return cpiOpen_; }

 protected:
  void load() override;
  void activate() override;

 public:
  struct Field;  // one editing control and the field it writes

 private:
  void buildControls();
  QWidget* makeFieldControl(const Field& f, QWidget* parent);
  QWidget* makeDisplayBox(const QString& name, QWidget* parent);
  QWidget* addControl(QWidget* w);

  void showRecord();
  void updateCaption();
  void showForwardValues();
  void switchPremiums();

  void writeField(const char* field, const tv::Variant& value);

  void amountChanged(const Field& f, ui::NumberBox* box);
  void escalationRange(ui::NumberBox* box);
  void onOk();
  void onBack();
  void onForward();
  void onAdd();
  void onDelete();
  void onCpi();
  void onCpiSave();
  void closeCpiFrame();

  void buildPrintFrame();
  void onPrint();
  void printChosen(int16_t destination);

  QHash<QString, QWidget*> controls_;
  QTabWidget* tabs_ = nullptr;
  QGroupBox* fraCPI_ = nullptr;
  ui::NumberBox* numCPI_ = nullptr;
  QPushButton* cmdCPI_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  ui::OptionGroup* optDeathBen_ = nullptr;
  bool filling_ = false;  // the window itself is filling its boxes: no handler writes
  bool cpiOpen_ = false;
  double CPIBeforeChange_ = 0;

  // The print frame and its choices, each following its box; all unticked on opening.
  QFrame* fraPrint_ = nullptr;
  QCheckBox* chkIncNotes_ = nullptr;
  int16_t PolInvListChosen_ = 0;
  int16_t PolInvScheduleChosen_ = 0;
  int16_t PolInvIncNotesChosen_ = 0;
};

// The factory the main window registers under "frmPolInvest".
ui::ChildWindow* makePolInvestWindow();
