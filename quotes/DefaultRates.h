#pragma once

// The frame fraDefaults ("Default Rates") of frmDezoZuzuzo: the user's product rates beside the
// factory ones and the growth-rate step GRINC. Every edit is in force at once; "&Cancel/Undo
// Changes" puts back the rates the frame opened with; "&OK" closes the frame, recalculates the
// quotation and stores the step and the rates in "Default.Mdb" together. While the frame is open
// the quotation page is locked.

#include <QObject>
#include <QSize>
#include <array>

#include "quotes/QuoteRates.h"

class QFrame;
class QPushButton;

namespace ui {
class NumberBox;
}

namespace quotes {

class frmDezoZuzuzo;

// The rates shown in the frame: 20 of the 24.
inline constexpr int kShownRates = 20;

class DefaultRates : public QObject {
  Q_OBJECT
 public:
  explicit DefaultRates(frmDezoZuzuzo& window);

  // The window's load: the user's rates from MutualFunds into the record, the factory rates from
  // DelvorinDefault. A set that cannot be read is reported, naming the file and the table, and
  // what it would have replaced stays as it is.
  void loadRates();

  // cmdDefault, cmdCancelDefault and cmdOKDefault.
  void open();
  void undo();
  void accept();

  bool isOpen() const;
  // The room the frame needs in the window.
  QSize neededSize() const;

  QFrame* fraDefaults() const { return fraDefaults_; }
  QPushButton* cmdOKDefault() const { return cmdOKDefault_; }
  QPushButton* cmdCancelDefault() const { return cmdCancelDefault_; }
  ui::NumberBox* userBox(int row) const { return user_[row]; }
  ui::NumberBox* defaultBox(int row) const { return factoryBox_[row]; }
  ui::NumberBox* numGrowRateStep() const { return numGrowRateStep_; }
  const RateSet& factoryRates() const { return factory_; }

  // Row `row` of the frame: its rate field (kRateFields index) and box names.
  struct Row {
    const char* field;
    int group;  // 0 Endowment, 1 Retirement Annuity, 2 Unit Trusts
    const char* caption;
    const char* userBox;
    const char* defaultBox;
    double maximum;
    bool wholeRand;
  };
  static const std::array<Row, kShownRates>& rows();

 private:
  frmDezoZuzuzo& window_;
  QFrame* fraDefaults_;
  std::array<ui::NumberBox*, kShownRates> user_{};
  std::array<ui::NumberBox*, kShownRates> factoryBox_{};
  ui::NumberBox* numGrowRateStep_;
  QPushButton* cmdOKDefault_;
  QPushButton* cmdCancelDefault_;
  RateSet factory_{};
  RateSet backup_{};  // the opening copies, ESPremComBackup to UTAComPortValBackup
};

}  // namespace quotes
