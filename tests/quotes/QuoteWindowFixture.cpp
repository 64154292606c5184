/*
 * Implements the QuoteWindow helpers. SetUp points the current record at the folder's database,
 * seeds two record values, registers the quotation and chart windows with the window area and then
 * shows it. open() and close() load and unload the quotation window through that registry and keep
 * window_ in step. The input helpers drive widgets with real mouse and key events, and storedField
 * reads straight from Default.Mdb to check what reached the database.
 */
#include "tests/quotes/QuoteWindowFixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "output/graph/frmGraph.h"
#include "platform/db/Database.h"
#include "platform/ui/SpinButton.h"

namespace quote_test {

void QuoteWindow::SetUp() {
  auto& rec = record::currentRecord();
  // Points the record at the folder's copy, so every read and write stays inside the test folder.
  rec.set("DefaultDbPath", folder_.file("Default.Mdb"));
  // As the record reset leaves them.
  rec.set("GRINC", 0.5);
  rec.set("TYPEINVEST", std::string("E"));
  // The factory captures this to hand the area's registry to each new quotation window.
  area_.registry.add("frmDezoZuzuzo",
                     [this] { return quotes::makeDezoZuzuzoWindow(area_.registry); });
  area_.registry.add("frmGraph", makeGraphWindow);
  // The area must show before any window is opened; failing here stops the test.
  ASSERT_TRUE(area_.show(1200, 900));
}

quotes::frmDezoZuzuzo* QuoteWindow::open() {
  // qobject_cast yields null if the registry returns another kind of widget; processEvents lets
  // queued load work finish before the test inspects the window.
  window_ =
      qobject_cast<quotes::frmDezoZuzuzo*>(area_.registry.open("frmDezoZuzuzo", QPoint(50, 50)));
  EXPECT_NE(window_, nullptr);
  QCoreApplication::processEvents();
  return window_;
}

void QuoteWindow::close() {
  EXPECT_TRUE(area_.unload("frmDezoZuzuzo"));
  window_ = nullptr;
}

void QuoteWindow::click(QAbstractButton* button) {
  // Clicks land at widget coordinates, so a missing or hidden button stops the test instead of
  // clicking nothing.
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
  // An option takes a click on its circle or its caption, not on the blank beside them.
  if (qobject_cast<QRadioButton*>(button))
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  else
    QTest::mouseClick(button, Qt::LeftButton);
}

void QuoteWindow::enter(QLineEdit* box, const QString& text) {
  retype(box, text);
  QTest::keyClick(box, Qt::Key_Tab);
}

void QuoteWindow::clickTab(int index) {
  // Clicks the centre of the tab's rectangle so the bar switches tabs as it would for a user.
  QTabBar* bar = find<QTabWidget>("SSIndexTab1")->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void QuoteWindow::spin(const char* name, bool up) {
  auto* button = find<ui::SpinButton>(name);
  QTest::mouseClick(up ? button->upButton() : button->downButton(), Qt::LeftButton);
}

double QuoteWindow::storedField(const char* table, const char* field) {
  // Opens a fresh connection each call and reads the first row only, so it sees only what has
  // actually been stored.
  auto database = db::Database::open(folder_.file("Default.Mdb"));
  auto rs = database->openTable(table);
  rs->moveFirst();
  return rs->field(field).toDouble();
}

void QuoteWindow::typeQuote(const QString& single, const QString& annual, const QString& monthly,
                            const QString& term, const QString& rate, const QString& escalation) {
  // Each box is retyped without leaving it; only the final Tab below completes the entry.
  retype(num("numLumpsum"), single);
  retype(num("numAnnPay"), annual);
  retype(num("numMonPay"), monthly);
  retype(num("numTerm"), term);
  retype(num("numIntRate"), rate);
  retype(num("numPremEsc"), escalation);
  // Leaving the last box finishes its entry.
  QTest::keyClick(num("numPremEsc"), Qt::Key_Tab);
}

}  // namespace quote_test
