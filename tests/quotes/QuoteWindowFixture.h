#pragma once

// The quotation window in a fresh program folder holding copies of the supplied "Default.Mdb"
// and "Print.mdb", with scripted services and the chart window beside it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <string>

#include "core/record/ClientRecord.h"
#include "platform/services/ScriptedServices.h"
#include "platform/ui/Boxes.h"
#include "quotes/frmDezoZuzuzo.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace quote_test {

using window_test::retype;
using window_test::type;

class QuoteWindow : public ::testing::Test {
 protected:
  void SetUp() override;

  quotes::frmDezoZuzuzo* open();
  // Unloads the window, as its OK does, and forgets it.
  void close();

  template <typename T = QWidget>
  T* find(const QString& name) {
    return window_test::child<T>(window_, name);
  }
  ui::NumberBox* num(const QString& name) { return find<ui::NumberBox>(name); }
  std::string text(const QString& name) { return find<QLineEdit>(name)->text().toStdString(); }
  std::string caption(const QString& name) { return find<QLabel>(name)->text().toStdString(); }
  bool shown(const QString& name) { return find(name)->isVisibleTo(window_); }
  // A mouse click on a button, an option or a tab.
  void click(QAbstractButton* button);
  void click(const QString& name) { click(find<QAbstractButton>(name)); }
  void clickTab(int index);
  // Types the text into the box and leaves it with Tab.
  void enter(QLineEdit* box, const QString& text);
  // The up or down arrow of a spin button.
  void spin(const char* name, bool up);

  static double field(const char* name) { return record::currentRecord().num(name); }
  static void set(const char* name, double v) { record::currentRecord().set(name, v); }
  double storedField(const char* table, const char* field);

  // Single, annual, monthly, term, rate and escalation typed into their boxes.
  void typeQuote(const QString& single, const QString& annual, const QString& monthly,
                 const QString& term, const QString& rate, const QString& escalation = "0");

  svc::ScopedScriptedServices services_;
  svc::ScriptedServices& scripted = services_.scripted;
  calc_test::ProgramFolder folder_{{"Print.mdb", "Default.Mdb", "Torvane.ini", "Endow.rpt",
                                    "EndowA.rpt", "RetAnn.rpt", "RetAnnA.rpt", "UT.rpt", "UTA.rpt",
                                    "BankInv.rpt", "BankInvA.rpt"}};
  window_test::WindowArea area_;
  quotes::frmDezoZuzuzo* window_ = nullptr;
};

}  // namespace quote_test
