/*
 * Tests the regional settings check, which uses the inflation window without ever showing it,
 * under the default locale and under Qt and C library locales with a decimal comma. The fixture
 * seeds the record's inflation fields with nonzero values and gives each test a fresh main window.
 * runTest watches the whole application for any showing of the inflation window while the check
 * runs. Afterwards it requires the record fields at zero and the inflation window unloaded.
 * Passing leaves no warning and no message; failing opens the frmRegSet warning, whose buttons
 * open the guidance page or close the warning.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <string>

#include "calculators/inflation/frmInflation.h"
#include "core/record/ClientRecord.h"
#include "core/settings/Settings.h"
#include "shell/info/RegionalSettings.h"
#include "shell/info/frmRegSet.h"
#include "tests/calc/CalcTestSupport.h"

namespace {

// Counts every showing of the inflation window or of its frame.
class ShowWatcher : public QObject {
 public:
  // A filter on the application sees events for every object, including the MDI frame around the
  // form; the destructor removes it so the filter cannot outlive the watcher.
  ShowWatcher() { QCoreApplication::instance()->installEventFilter(this); }
  ~ShowWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      // A show of the MDI frame counts as well as a show of the form itself, so the form cannot
      // slip through by being shown inside a subwindow.
      auto* frame = qobject_cast<QMdiSubWindow*>(watched);
      if (watched->objectName() == "frmInflation" ||
          (frame && frame->widget() && frame->widget()->objectName() == "frmInflation"))
        ++shows;
    }
    // Returning false lets every event carry on to its target; the watcher only counts.
    return false;
  }
};

// An inflation window whose present-cost box groups thousands with a comma, as a computer's
// number settings once could: "10,000" reads back as 10.
calc::frmInflation* commaGroupedWindow() {
  auto* w = new calc::frmInflation;
  // The "#,##0" mask groups thousands with a comma, a misreading the check must report as a
  // failure.
  w->numPresCost()->setDisplayMask("#,##0");
  return w;
}

class RegionalSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    auto& rec = record::currentRecord();
    // Whatever the record held before, the test leaves the inflation fields and flag at 0.
    rec.set("InflationChanged", tv::Variant(int16_t{1}));
    rec.set("PresCostInflation", 5.0);
    rec.set("PeriodInflation", tv::Variant(int16_t{5}));
    rec.set("IntRateInflation", 5.0);
  }
  void TearDown() override { main_.reset(); }

  void expectCleanRecord() {
    const auto& rec = record::currentRecord();
    for (const char* field :
         {"InflationChanged", "PresCostInflation", "PeriodInflation", "IntRateInflation"})
      EXPECT_EQ(rec.num(field), 0) << field;
    EXPECT_FALSE(main_->registry->isLoaded("frmInflation"));
  }
  bool runTest() {
    ShowWatcher watcher;
    // The watcher stays live for the whole check, so any show counts, even one undone before the
    // check returns.
    const bool passed =
        info::regionalSettingsTest(*main_->registry, &main_->frame, info::Version{3, 5, 12});
    EXPECT_EQ(watcher.shows, 0);
    expectCleanRecord();
    return passed;
  }
  void expectPassed() {
    // Registers the real inflation window factory; the failure test registers a comma-grouped
    // window or none instead.
    main_->registry->add("frmInflation", calc::newInflationWindow);
    EXPECT_TRUE(runTest());
    EXPECT_FALSE(main_->registry->isLoaded("frmRegSet"));
    EXPECT_TRUE(services_.scripted.messages.empty());
  }

  calc_test::ProgramFolder folder_;
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST(KnownAnswers, RoundedToWholeNumbers) {
  // Each answer is rounded to a whole number before comparing: 25937.424601 becomes 25937 and
  // 3855.432894 becomes 3855, which match.
  EXPECT_TRUE(info::knownInflationAnswers(25937.424601, 3855.432894));
  EXPECT_TRUE(info::knownInflationAnswers(25937, 3855));
  // 25.94 and 3.86 round to 26 and 4, far from the expected answers.
  EXPECT_FALSE(info::knownInflationAnswers(25.94, 3.86));
  EXPECT_FALSE(info::knownInflationAnswers(25937.5, 3855));  // halves to the even neighbour
  // 3854.4 rounds to 3854, one short of 3855.
  EXPECT_FALSE(info::knownInflationAnswers(25937, 3854.4));
}

TEST_F(RegionalSettings, PassesWithoutShowingTheInflationWindow) {
  expectPassed();
}

TEST_F(RegionalSettings, PassesUnderADefaultLocaleWithADecimalComma) {
  const QLocale saved;
  // The Qt default locale is switched to one with a decimal comma and restored afterwards;
  // expectPassed only uses non-fatal checks, so the restore still runs after a failure.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  expectPassed();
  QLocale::setDefault(saved);
}

// The C library's number settings, as LC_ALL sets them for a process.
class CommaLocale {
 public:
  CommaLocale() {
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // later setlocale calls.
    saved_ = std::setlocale(LC_ALL, nullptr);
    // Several names are tried because installed locale names differ between systems; the first one
    // whose decimal point is a comma is kept.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8",
                             "af_ZA.UTF-8", "de_DE", "fr_FR"})
      if (take(name)) return;
    // None installed: compile one into a folder of our own, where LOCPATH points.
    if (dir_.isValid() && QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8",
                                                          dir_.filePath("de_DE.UTF-8")}) == 0) {
      // LOCPATH makes the C library look for locales in the temporary folder where localedef wrote
      // one.
      setenv("LOCPATH", dir_.path().toLocal8Bit().constData(), 1);
      if (take("de_DE.UTF-8")) return;
    }
  }
  ~CommaLocale() {
    // Restores the process's earlier locale and removes LOCPATH; when no locale was taken, take
    // has already restored the locale.
    std::setlocale(LC_ALL, saved_.c_str());
    unsetenv("LOCPATH");
  }
  bool active() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  bool take(const char* name) {
    if (!std::setlocale(LC_ALL, name)) return false;
    // A locale that loads but still uses a point as decimal separator is undone at once, so only a
    // comma locale stays in force.
    if (std::string(std::localeconv()->decimal_point) == ",") {
      name_ = name;
      return true;
    }
    std::setlocale(LC_ALL, saved_.c_str());
    return false;
  }
  std::string saved_;
  std::string name_;
  QTemporaryDir dir_;
};

TEST_F(RegionalSettings, PassesUnderACLocaleWithADecimalComma) {
  CommaLocale locale;
  if (!locale.active())
    GTEST_SKIP() << "no locale with a decimal comma is installed, and none could be compiled "
                    "with localedef";
  SCOPED_TRACE(locale.name());
  // std::to_string formats like printf with %f, so under this locale 0.5 comes out as "0,500000".
  EXPECT_EQ(std::to_string(0.5).substr(0, 3), "0,5");  // the locale is in force
  expectPassed();
}

TEST_F(RegionalSettings, AFailureShowsTheWarningWhichOpensTheGuidancePage) {
  struct Case {
    const char* name;
    bool withWindow;
  };
  // A present cost read back as 10, and a test that cannot even load the window.
  for (const Case& c : {Case{"comma-grouped present cost", true}, Case{"no window", false}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh main window, so the warning and registry left by the first case
    // cannot satisfy the second.
    main_ = std::make_unique<calc_test::MainWindow>();
    if (c.withWindow) main_->registry->add("frmInflation", commaGroupedWindow);
    EXPECT_FALSE(runTest());
    auto* warning = qobject_cast<info::frmRegSet*>(main_->registry->find("frmRegSet"));
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(main_->registry->subWindow("frmRegSet")->isVisible());
    EXPECT_EQ(warning->windowTitle(), "Regional Settings");
    // The warning shows the version formatted as on the about window, and the product line from
    // the current settings.
    EXPECT_EQ(warning->Label1_2()->text(), "Version: 3.05.012");
    EXPECT_EQ(warning->findChild<QLabel*>("Label1(1)")->text(),
              QString::fromStdString(settings::current().productLine()));

    // Command2 opens the guidance page through the scripted services and leaves the warning
    // loaded; Command1 then unloads it.
    warning->Command2()->click();
    ASSERT_FALSE(services_.scripted.openedPages.empty());
    EXPECT_EQ(services_.scripted.openedPages.back(),
              settings::current().regionalSettingsPageAddress());
    EXPECT_TRUE(main_->registry->isLoaded("frmRegSet"));
    warning->Command1()->click();
    EXPECT_FALSE(main_->registry->isLoaded("frmRegSet"));
    // The warning is a form rather than a message box, so no message is recorded.
    EXPECT_TRUE(services_.scripted.messages.empty());
  }
}

}  // namespace
