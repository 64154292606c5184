// The quotation window in the assembled program: its menu item and toolbar button, and New File
// closing it.

#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "platform/ui/Twips.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

TEST_F(ProgramTest, TheMenuOpensTheQuotationAtFiftyFiftyAndTheToolbarBringsItToTheFront) {
  EXPECT_TRUE(itemEnabled("mnuDezoZuzuzo"));
  EXPECT_TRUE(itemEnabled("Toolbar2(6)"));
  EXPECT_EQ(rec().num("DezoZuzuzoChanged"), 0);
  const size_t cursorCalls = scripted.waitCursorCalls.size();
  ASSERT_TRUE(main().runMenuCommand("mnuDezoZuzuzo"));
  ASSERT_TRUE(isOpen("frmDezoZuzuzo"));
  EXPECT_GT(scripted.waitCursorCalls.size(), cursorCalls);
  EXPECT_EQ(scripted.waitCursorDepth, 0);
  EXPECT_EQ(window("frmDezoZuzuzo")->windowTitle(), "Dezo-Zuzuzo");
  const QPoint fiftyFifty(ui::twipsToPixels(50), ui::twipsToPixels(50));
  EXPECT_EQ(frame("frmDezoZuzuzo")->pos(), fiftyFifty);
  EXPECT_EQ(control<QTabWidget>("frmDezoZuzuzo", "SSIndexTab1")->currentIndex(), 0);
  EXPECT_TRUE(control<QRadioButton>("frmDezoZuzuzo", "optEndow")->isChecked());
  // Activation fills the boxes through their change events.
  EXPECT_EQ(rec().num("DezoZuzuzoChanged"), 1);
  // The rates were read from the supplied defaults database.
  EXPECT_EQ(rec().num("EAPremCom"), 3);

  ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
  EXPECT_NE(main().mdiArea()->activeSubWindow(), frame("frmDezoZuzuzo"));
  frame("frmDezoZuzuzo")->move(240, 160);
  main().pressToolButton(6);
  EXPECT_EQ(main().mdiArea()->activeSubWindow(), frame("frmDezoZuzuzo"));
  EXPECT_EQ(frame("frmDezoZuzuzo")->pos(), QPoint(240, 160));
  EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ProgramTest, OkClosesTheQuotation) {
  ASSERT_TRUE(main().runMenuCommand("mnuDezoZuzuzo"));
  control<QPushButton>("frmDezoZuzuzo", "cmdOk")->click();
  EXPECT_FALSE(isOpen("frmDezoZuzuzo"));
  EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
