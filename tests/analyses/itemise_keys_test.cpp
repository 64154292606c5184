// The itemised-list editor of an analysis window closed from the keyboard: Esc ends the cell
// being typed, and the next Esc closes the list as its OK does, keeping what was typed.

#include <gtest/gtest.h>

#include <QFrame>
#include <QTabWidget>
#include <QTest>

#include "analyses/death/frmNeedsAnalysis.h"
#include "core/record/ClientRecord.h"
#include "platform/ui/ItemGrid.h"
#include "tests/analyses/NAWindowTests.h"
#include "tests/support/WindowTests.h"

namespace {

using record::currentRecord;
using window_test::keyToFocus;
using window_test::typeToFocus;

class ItemiseKeys : public na_test::WindowTest {
 protected:
  ItemiseKeys() : WindowTest(QSize(1400, 1000)) {}
  void SetUp() override {
    currentRecord() = record::ClientRecord();
    WindowTest::SetUp();
  }
};

TEST_F(ItemiseKeys, EscapeEndsTheCellsEditThenClosesTheListKeepingTheRowTyped) {
  auto* w = open("frmNADeath", QPoint(50, 50));
  ASSERT_NE(w, nullptr);
  auto* frame = na_test::find<QFrame>(w, "fraItemise");
  auto* grid = na_test::find<ui::ItemGrid>(w, "grdItemise");
  // Real Estate: description, amount, year.
  w->SSIndexTab1()->setCurrentIndex(1);
  na_test::click(w, "cmdItemise(2)");
  ASSERT_TRUE(frame->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), grid);

  // A new row: its description and amount taken cell by cell, its year half typed.
  typeToFocus("Plot");
  keyToFocus(Qt::Key_Tab);
  typeToFocus("20000");
  keyToFocus(Qt::Key_Tab);
  typeToFocus("3");
  keyToFocus(Qt::Key_Escape);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(grid->isEditing());

  keyToFocus(Qt::Key_Escape);
  EXPECT_FALSE(frame->isVisible());
  const record::ItemList& list = currentRecord().list("DTHRealEstItems");
  EXPECT_EQ(list.at(0, 0).toText(), "Plot");
  EXPECT_EQ(list.at(1, 0).toDouble(), 20000);
  EXPECT_EQ(list.at(2, 0).toDouble(), 0);  // the abandoned year, empty as OK stores it
  EXPECT_EQ(currentRecord().num("DTHRealEstItemise"), 1);
  EXPECT_EQ(currentRecord().num("AnsAss1"), 20000);
  EXPECT_TRUE(w->SSIndexTab1()->isEnabled());
}

}  // namespace
