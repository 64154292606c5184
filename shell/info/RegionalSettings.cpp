/*
 * Runs the regional-settings self-test by the path a user's entries take. The known inputs are
 * written to the current client record, copied from there into the inflation window's boxes and
 * calculated. The answer boxes' text is then read back and compared. Whatever the outcome, the
 * window is unloaded and the record's inflation fields are reset before the warning may show.
 */
#include "shell/info/RegionalSettings.h"

#include "calculators/inflation/frmInflation.h"
#include "core/record/ClientRecord.h"
#include "core/value/NumberText.h"
#include "platform/ui/WindowRegistry.h"
#include "shell/info/InfoWindows.h"

namespace info {

namespace {

// The known case and its expected rounded answers. The period is int16_t, the same type the reset
// later stores.
constexpr double kPresentCost = 10000;
constexpr int16_t kPeriod = 10;
constexpr double kRate = 10;
constexpr double kFutureCost = 25937;
constexpr double kBuyingPower = 3855;

// Reads the box's displayed text, so the test covers how an answer is written out and read back,
// not only the calculation.
double readBack(const ui::NumberBox* box) {
  return tv::readNumber(box->text().toStdString());
}

}  // namespace

bool knownInflationAnswers(double futureCost, double buyingPower) {
  return tv::roundHalfEven(futureCost) == kFutureCost &&
         tv::roundHalfEven(buyingPower) == kBuyingPower;
}

bool regionalSettingsTest(ui::WindowRegistry& registry, QWidget* mainWindow,
                          const Version& version) {
  auto& rec = record::currentRecord();
  bool passed = false;
  // A test that cannot be completed counts as failed.
  try {
    rec.set("PresCostInflation", kPresentCost);
    rec.set("PeriodInflation", kPeriod);
    rec.set("IntRateInflation", kRate);
    // A null result, or a window that is not a frmInflation, leaves passed false.
    auto* window = qobject_cast<calc::frmInflation*>(registry.load("frmInflation"));
    if (window) {
      window->setBox(window->numPresCost(), rec.num("PresCostInflation"));
      window->setBox(window->numPeriod(), rec.num("PeriodInflation"));
      window->setBox(window->numInflaRate(), rec.num("IntRateInflation"));
      window->LTLINFL();
      passed = knownInflationAnswers(readBack(window->numAns1()), readBack(window->numAns2()));
    }
  } catch (const std::exception&) {
    passed = false;
  }
  // This cleanup runs after the try, so it happens whether the test passed, failed or threw.
  registry.unload("frmInflation");
  rec.set("InflationChanged", tv::Variant(int16_t{0}));
  rec.set("PresCostInflation", 0.0);
  rec.set("PeriodInflation", tv::Variant(int16_t{0}));
  rec.set("IntRateInflation", 0.0);
  if (!passed) showRegSet(registry, mainWindow, version);
  return passed;
}

}  // namespace info
