// frmZavazIve driven as an adviser drives it: filling on activation, Enter and Esc, the tax-year
// options, and the printed row and report.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "calculators/zavazive/frmZavazIve.h"
#include "core/record/ClientRecord.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportObject.h"
#include "tests/calc/CalcTestSupport.h"
#include "tests/support/WindowTests.h"

namespace {

using calc::frmZavazIve;
using calc_test::firstField;
using window_test::retype;

// The sentence that the print row's YR9798 field carries when the client's year value is 0. The
// print test expects exactly this text in the row and on the previewed report.
constexpr const char* k2025 = "Tax calculation used for the tax year ending February 2025";
// The sentence for a year value of 1. A later print with a value of 3 still finds it in the row,
// because the print before it left it there.
constexpr const char* k2026 = "Tax calculation used for the tax year ending February 2026";

// Each test gets a new main window whose registry can open the calculator and a plain child
// window. Reopening the calculator after the child window makes it activate again.
class ZavazIveWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = std::make_unique<calc_test::MainWindow>();
    main_->registry->add("frmZavazIve", calc::newZavazIveWindow);
    // frmOther is a bare ChildWindow. It exists only so that away() can take activation from the
    // calculator.
    main_->registry->add("frmOther", [] { return new ui::ChildWindow("frmOther"); });
  }
  // The windows go before gtest destroys the fixture, while the program folder and the scripted
  // services still exist.
  void TearDown() override { main_.reset(); }

  // qobject_cast gives null if the registry hands back anything but a frmZavazIve, which is why
  // the tests assert on the pointer.
  frmZavazIve* open() { return qobject_cast<frmZavazIve*>(main_->registry->open("frmZavazIve")); }
  void away() { main_->registry->open("frmOther"); }
  static int flag() { return window_test::changedFlag("ZavazIveChanged"); }
  static void setFlag(int v) { window_test::setChangedFlag("ZavazIveChanged", v); }
  // Writes the three inputs the window reads from the current record. Age and YR9798 go in as
  // Variants, Salary as a plain double.
  static void client(double salary, double age, double year) {
    auto& rec = record::currentRecord();
    rec.set("Salary", salary);
    rec.set("Age", tv::Variant(age));
    rec.set("YR9798", tv::Variant(year));
  }
  // The texts of the ten boxes in index order. Box 0 is the salary and box 1 the age; the rest are
  // results.
  static QStringList shown(frmZavazIve* w) {
    QStringList texts;
    for (int i = 0; i < 10; ++i) texts << w->sidbEdit1(i)->text();
    return texts;
  }
  std::string printDb() const { return folder_.file("Print.mdb"); }

  // The program folder supplies the print database, the report template and the ini file.
  calc_test::ProgramFolder folder_{{"Print.mdb", "zavazive.rpt", "Torvane.ini"}};
  // The scripted services collect every message the window would show; the tests expect none.
  svc::ScopedScriptedServices services_;
  std::unique_ptr<calc_test::MainWindow> main_;
};

TEST_F(ZavazIveWindow, ActivationShowsTheClientsFiguresAndMarksNothing) {
  struct Case {
    double salary, age, year;
    QStringList boxes;
    bool option1, option2;
  };
  // Worked through the first case: tax 77 362 plus portion 9 145 gives 86 507. Less the rebate of
  // 17 235, that leaves 69 272. The rates are 86 507 / 400 000 = 21.6% before the rebate and 69
  // 272 / 400 000 = 17.3% after. At 80 the rebate of 29 824 exceeds the tax of 27 000, so the tax
  // after the rebate shows 0, not a negative figure.
  const Case cases[] = {
      {400000,
       40,
       0,
       {"400 000", "40", "77 362", "31", "9 145", "86 507", "17 235", "69 272", "21.6", "17.3"},
       true,
       false},
      {237100,
       40,
       1,
       {"237 100", "40", "0", "18", "42 678", "42 678", "17 235", "25 443", "18.0", "10.7"},
       false,
       true},
      {0, 40, 1, {"0", "40", "0", "18", "0", "0", "17 235", "0", "18.0", "0.0"}, false, true},
      // Neither year: the same table, no option shown.
      {150000,
       70,
       7,
       {"150 000", "70", "0", "18", "27 000", "27 000", "26 679", "321", "18.0", "0.2"},
       false,
       false},
      {150000,
       80,
       0,
       {"150 000", "80", "0", "18", "27 000", "27 000", "29 824", "0", "18.0", "0.0"},
       true,
       false},
  };
  // Running every case with the flag at 0 and at 1 shows that activation neither sets nor clears
  // it.
  for (int remembered : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.salary << " at " << c.age << ", flag " << remembered);
      client(c.salary, c.age, c.year);
      setFlag(remembered);
      frmZavazIve* w = open();
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->windowTitle(), "ZavazIve");
      EXPECT_EQ(shown(w), c.boxes);
      EXPECT_EQ(w->Option1()->isChecked(), c.option1);
      EXPECT_EQ(w->Option2()->isChecked(), c.option2);
      EXPECT_EQ(flag(), remembered);
      // Leaving the window makes the next open() activate it again, so it refills from the record
      // just written.
      away();
    }
  }
  EXPECT_TRUE(services_.scripted.messages.empty());
}

TEST_F(ZavazIveWindow, TypingStoresAtOnceAndEnterOrCalculateRecalculates) {
  client(400000, 40, 0);
  frmZavazIve* w = open();
  // retype writes the salary to the record at once and sets the flag to 1. The result boxes are
  // untouched until a recalculation.
  retype(w->sidbEdit1(0), "237101");
  EXPECT_DOUBLE_EQ(record::currentRecord().num("Salary"), 237101);
  EXPECT_EQ(flag(), 1);
  // The results wait for a recalculation.
  EXPECT_EQ(w->sidbEdit1(2)->text(), "77 362");
  // Enter recalculates. For 237 101 the record keeps the unrounded 42 678.26, while the box shows
  // 42 678.
  QTest::keyClick(w->sidbEdit1(0), Qt::Key_Return);
  EXPECT_EQ(w->sidbEdit1(2)->text(), "42 678");
  EXPECT_EQ(w->sidbEdit1(3)->text(), "26");
  EXPECT_EQ(w->sidbEdit1(4)->text(), "0");
  EXPECT_DOUBLE_EQ(record::currentRecord().num("TaxBeforeRebates"), 42678.26);

  // A click on Calculate, and the focus reaching it, both recalculate.
  retype(w->sidbEdit1(0), "2000000");
  QTest::mouseClick(w->cmdCalculate(), Qt::LeftButton);
  EXPECT_EQ(w->sidbEdit1(5)->text(), "726 839");
  // At age 80 the rebate rises to 29 824.
  retype(w->sidbEdit1(1), "80");
  w->cmdCalculate()->click();
  EXPECT_EQ(w->sidbEdit1(6)->text(), "29 824");
  retype(w->sidbEdit1(0), "150000");
  // Tabbing to OK first means the focus then arrives at Calculate, and that arrival alone
  // recalculates. For 150 000 at 80, the tax of 27 000 is below the rebate, giving 0 and 0.0%.
  w->cmdOK()->setFocus(Qt::TabFocusReason);
  w->cmdCalculate()->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(w->sidbEdit1(7)->text(), "0");
  EXPECT_EQ(w->sidbEdit1(9)->text(), "0.0");
}

TEST_F(ZavazIveWindow, EscEmptiesTheInputLastEnteredUntilARecalculation) {
  client(400000, 40, 0);
  frmZavazIve* w = open();
  // The flag is cleared after the open, so that the 1 checked later can only come from Esc.
  setFlag(0);
  w->sidbEdit1(1)->setFocus();
  // Focus on the box at index 1 sets the marker to 2.
  ASSERT_EQ(w->focusMarker(), 2);
  // Esc empties the marked box and keeps the focus there. It writes 0 to Age and sets the flag,
  // but result box 7 keeps 69 272 until a recalculation.
  QTest::keyClick(w->sidbEdit1(1), Qt::Key_Escape);
  EXPECT_EQ(w->sidbEdit1(1)->text(), "");
  EXPECT_EQ(QApplication::focusWidget(), w->sidbEdit1(1));
  EXPECT_DOUBLE_EQ(record::currentRecord().num("Age"), 0);
  EXPECT_DOUBLE_EQ(record::currentRecord().num("Salary"), 400000);
  EXPECT_EQ(flag(), 1);
  EXPECT_EQ(w->sidbEdit1(7)->text(), "69 272");

  w->sidbEdit1(0)->setFocus();
  QTest::keyClick(w->sidbEdit1(0), Qt::Key_Escape);
  EXPECT_EQ(w->sidbEdit1(0)->text(), "");
  EXPECT_DOUBLE_EQ(record::currentRecord().num("Salary"), 0);

  // Enter clears the marker: Esc then does nothing until an input box takes the focus again.
  retype(w->sidbEdit1(0), "400000");
  // Enter recalculates and resets the marker to 0, so the next Esc leaves the salary text in
  // place.
  QTest::keyClick(w->sidbEdit1(0), Qt::Key_Return);
  EXPECT_EQ(w->focusMarker(), 0);
  QTest::keyClick(w->sidbEdit1(0), Qt::Key_Escape);
  EXPECT_EQ(w->sidbEdit1(0)->text(), "400 000");
  // Focus on a button does not set the marker.
  w->cmdOK()->setFocus();
  EXPECT_EQ(w->focusMarker(), 0);
}

TEST_F(ZavazIveWindow, TheYearOptionsStoreTheYearAndGiveTheSameFigures) {
  client(400000, 40, 1);
  frmZavazIve* w = open();
  setFlag(0);
  // The figures under year 1 are taken first, to compare with those after the switch to year 0.
  const QStringList feb2026 = shown(w);
  QTest::mouseClick(w->Option1(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(record::currentRecord().num("YR9798"), 0);
  EXPECT_EQ(shown(w), feb2026);
  QTest::mouseClick(w->Option2(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(record::currentRecord().num("YR9798"), 1);
  // Clicking the options stores the year but leaves the flag at 0.
  EXPECT_EQ(flag(), 0);
}

TEST_F(ZavazIveWindow, PrintRecalculatesFillsTheRowAndTheReportShowsIt) {
  client(100000, 40, 0);
  frmZavazIve* w = open();
  // Typed after the last calculation: the print takes it with its own figures.
  retype(w->sidbEdit1(0), "400000");
  // The salary typed without a recalculation is printed with its own recalculated figures, not the
  // stale 100 000 ones.
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  ASSERT_TRUE(w->fraPrint()->isVisible());
  EXPECT_EQ(w->fraPrint()->objectName(), "fraPrint");
  const std::string db = printDb();
  auto num = [&](const char* f) { return firstField(db, "zavazive", f).toDouble(); };
  EXPECT_DOUBLE_EQ(num("AGE"), 40);
  EXPECT_DOUBLE_EQ(num("TAXINCOME"), 400000);
  EXPECT_DOUBLE_EQ(num("TAXTOPAY"), 77362);
  EXPECT_DOUBLE_EQ(num("MARGRATE"), 31);
  EXPECT_DOUBLE_EQ(num("PORTION"), 9145);
  EXPECT_DOUBLE_EQ(num("TOTTAX"), 86507);
  EXPECT_DOUBLE_EQ(num("REBATE"), 17235);
  EXPECT_DOUBLE_EQ(num("TAXCOM4"), 69272);
  // The row keeps the unrounded rate: 86 507 / 400 000 × 100 = 21.62675. The box shows 21.6.
  EXPECT_NEAR(num("AVRATE"), 21.62675, 1e-9);
  EXPECT_NEAR(num("AVRATEAFT"), 17.318, 1e-9);
  // TAXCOM4/2 holds the monthly figure, 69 272 / 12, which the report prints as 5 772.67.
  EXPECT_DOUBLE_EQ(num("TAXCOM4/2"), 69272.0 / 12);
  EXPECT_EQ(firstField(db, "zavazive", "YR9798").toText(), k2025);

  auto* view = w->findChild<QPushButton*>("cmdViewScreen");
  ASSERT_NE(view, nullptr);
  // Viewing on screen hides the frame and opens exactly one preview of zavazive.rpt from the
  // program folder.
  QTest::mouseClick(view, Qt::LeftButton);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  report::ReportObject& rpt = report::rptMainPrint();
  EXPECT_EQ(rpt.reportFileName(), folder_.path() + "\\zavazive.rpt");
  ASSERT_EQ(rpt.previews().size(), 1u);
  EXPECT_EQ(rpt.previews()[0]->windowTitle(), "ZavazIve");
  QString text;
  for (const auto& page : rpt.previews()[0]->document().pages)
    for (const auto& op : page.texts) text += op.text + "\n";
  for (const char* t : {"400 000", "77 362", "9 145", "86 507", "17 235", "69 272", "5 772.67",
                        "21.6", "17.3", k2025})
    EXPECT_TRUE(text.contains(t)) << t << " not in\n" << text.toStdString();

  // With neither year the sentence stays as it was; Cancel only hides the frame.
  client(150000, 70, 1);
  away();
  open();
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  EXPECT_EQ(firstField(db, "zavazive", "YR9798").toText(), k2026);
  // A value of 3 matches neither year, so the print keeps the earlier 2026 sentence. TAXCOM4 is 27
  // 000 − 26 679 = 321 at age 70.
  record::currentRecord().set("YR9798", tv::Variant(3.0));
  QTest::mouseClick(w->cmdPrint(), Qt::LeftButton);
  EXPECT_EQ(firstField(db, "zavazive", "YR9798").toText(), k2026);
  EXPECT_DOUBLE_EQ(num("TAXCOM4"), 321);
  auto* cancel = w->findChild<QPushButton*>("cmdCancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), "Ca&ncel");
  // Esc on Cancel hides the frame and opens no further preview.
  QTest::keyClick(cancel, Qt::Key_Escape);
  EXPECT_FALSE(w->fraPrint()->isVisible());
  EXPECT_EQ(rpt.previews().size(), 1u);
  EXPECT_TRUE(services_.scripted.messages.empty());
}

}  // namespace
