// Every window the program registers, opened in the assembled program and measured: nothing
// outside what its window shows, no caption cut, no input box over another; the main window's
// area scrolls to a window larger than itself; every window shows the program's icon and the
// toolbar one grey for its disabled buttons. Pictures go to the output folder.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <iostream>
#include <set>

#include "shell/Commands.h"
#include "shell/info/InfoWindows.h"
#include "tests/layout/LayoutCheck.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

QString outputDir() {
  QDir().mkpath(TORVANE_LAYOUT_OUTPUT_DIR);
  return TORVANE_LAYOUT_OUTPUT_DIR;
}

void savePicture(QWidget* widget, const QString& file) {
  const QString path = QDir(outputDir()).filePath(file);
  if (widget->grab().save(path, "PNG")) std::cout << "picture: " << path.toStdString() << "\n";
}

class Layout : public ProgramTest {
 protected:
  // The information windows register themselves when the shell shows them.
  void showInformationWindows() {
    info::showWebExpiry(windows(), &main(), {3, 5, 0});
    info::showRegSet(windows(), &main(), {3, 5, 0});
    info::showAbout(windows(), &main(), {3, 5, 0});
    windows().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The main window at a large screen's size, every window registered, and active, so that the
  // keys sent go where the keyboard sends them.
  [[nodiscard]] bool readyForTheKeyboard() {
    main().resize(1280, 1024);
    showInformationWindows();
    main().activateWindow();
    return QTest::qWaitForWindowActive(&main());
  }
  void unload(const QString& name) {
    windows().unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // What `check` finds in each registered window, opened in turn, each line led by its name.
  QStringList faultsOfEveryWindow(const std::function<QStringList(ui::ChildWindow*)>& check) {
    QStringList faults;
    for (const QString& name : windows().registered()) {
      SCOPED_TRACE(name.toStdString());
      ui::ChildWindow* window = windows().open(name);
      EXPECT_NE(window, nullptr);
      if (!window) continue;
      QCoreApplication::processEvents();
      for (const QString& fault : check(window)) faults << name + ": " + fault;
      if (windows().isLoaded(name)) unload(name);
    }
    return faults;
  }
};

TEST_F(Layout, EveryRegisteredWindowShowsWhole) {
  main().resize(1280, 1024);
  showInformationWindows();
  ASSERT_GE(windows().registered().size(), 10);
  const QStringList faults = faultsOfEveryWindow([this](ui::ChildWindow* window) {
    const QStringList found = layout_test::faultsEverywhere(window);
    savePicture(windows().subWindow(window->objectName()), window->objectName() + ".png");
    return found;
  });
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  takeMessages();
}

// A frame shown over a window (print, schedule, help, settings, itemised list) covers each
// control whole or not at all, in the main window at a large and a small screen's size (each
// window keeps the size it opens at). The frames a command places are shown by that command.
TEST_F(Layout, EveryFrameShownOverAWindowCoversWholeControlsOrNone) {
  showInformationWindows();
  QStringList faults;
  for (const QSize& size : {QSize(1280, 1024), QSize(800, 600)}) {
    main().resize(size);
    QCoreApplication::processEvents();
    const QString at = QString("at %1x%2: ").arg(size.width()).arg(size.height());
    for (const QString& fault : faultsOfEveryWindow(layout_test::coverFaults)) faults << at + fault;
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  takeMessages();
}

// Esc closes a frame shown over a window (a print frame, a schedule, a help or settings panel)
// as its OK or Cancel does, and leaves the window open.
TEST_F(Layout, EscClosesEveryFrameShownOverAWindow) {
  ASSERT_TRUE(readyForTheKeyboard());
  // The settings panels that only their OK closes, as it stores the settings: Esc undoes the
  // changes, as their Cancel does, and leaves them open.
  const QStringList closedByOkAlone{"frmDDLivAnn/fraCosts", "frmLivAnn/fraCosts",
                                    "frmEstateDutyEst/fraSettings", "frmDezoZuzuzo/fraDefaults",
                                    "frmIncomeShares/fraDefaultRates"};
  const QStringList faults = faultsOfEveryWindow([&](ui::ChildWindow* window) {
    QStringList found;
    for (const QString& fault : layout_test::escapeFaults(window))
      if (!closedByOkAlone.contains(window->objectName() + "/" +
                                    fault.section(' ', 1, 1).remove(':')))
        found << fault;
    return found;
  });
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  takeMessages();
}

// While a frame shows over its window (a print frame, a schedule, an itemised list, a settings,
// costs or help panel), nothing it lies over takes the keyboard: not the focus, not Tab or
// Shift+Tab, not an arrow key in an option group, not an access key, so that nothing typed
// changes a figure the adviser cannot see.
TEST_F(Layout, NothingAFrameShownOverAWindowCoversTakesTheKeyboard) {
  ASSERT_TRUE(readyForTheKeyboard());
  const QStringList faults = faultsOfEveryWindow(layout_test::hiddenKeyboardFaults);
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  takeMessages();
}

// Pictures of frames over their windows as their commands show them: Loans' print frame, the
// death needs analysis' itemised-list editor and its schedule.
TEST_F(Layout, PicturesOfFramesOverTheirWindows) {
  main().resize(1280, 1024);
  struct Shown {
    const char* window;
    const char* command;
    const char* frame;
  };
  for (const Shown& shown : {Shown{"frmLoans", "cmdPrint", "fraPrint"},
                             Shown{"frmNADeath", "cmdItemise(0)", "fraItemise"},
                             Shown{"frmNADeath", "cmdAmort", "fraGrid"}}) {
    SCOPED_TRACE(shown.window);
    ui::ChildWindow* window = windows().open(shown.window);
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    auto* command = window->findChild<QPushButton*>(shown.command);
    ASSERT_NE(command, nullptr);
    QTest::mouseClick(command, Qt::LeftButton);
    auto* frame = window->findChild<QWidget*>(shown.frame);
    ASSERT_TRUE(frame && frame->isVisible());
    const QStringList faults = layout_test::partlyCovered(window, frame);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    window_test::saveScreenshot(window, QString("%1-%2").arg(shown.window, shown.frame));
    frame->hide();
    unload(shown.window);
  }
  takeMessages();
}

// Tab from the first box round to it again, page by page, and the access keys of what can be
// used at once, in every window as it opens, page by page and frame by frame.
TEST_F(Layout, EveryRegisteredWindowTabsDownItsColumnsAndKeepsItsAccessKeysApart) {
  ASSERT_TRUE(readyForTheKeyboard());
  const QStringList faults = faultsOfEveryWindow([](ui::ChildWindow* window) {
    // In turn: a frame's command may leave the window as it left it under the frame.
    QStringList found = layout_test::tabFaults(window);
    found += layout_test::accessKeyFaults(window);
    found += layout_test::frameTabFaults(window);
    return found;
  });
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  takeMessages();
}

// The names of the controls Tab reaches from the focused one, that one first, `count` in all.
QStringList stopsByTab(QWidget* window, int count) {
  QStringList names;
  for (QWidget* at = QApplication::focusWidget();
       at && window->isAncestorOf(at) && names.size() < count; at = QApplication::focusWidget()) {
    names << at->objectName();
    QTest::keyClick(at, Qt::Key_Tab);
  }
  return names;
}

class Keyboard : public Layout {
 protected:
  ui::ChildWindow* openActive(const char* item, const char* name) {
    main().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
    EXPECT_TRUE(main().runMenuCommand(item));
    QCoreApplication::processEvents();
    return window(name);
  }
};

// Each window opens in its first input, and Tab goes through its boxes as they are read: a
// column down to its last box before the column beside it, a table of records along each row,
// a row of captioned boxes along the row, an option group once at its chosen option, and a
// button (or a row of them) standing among the boxes in its place, before it stops on the
// window's buttons, a grid of them read row by row.
TEST_F(Keyboard, BoxesAreFilledColumnByColumnAndRecordByRecordWithTabAlone) {
  QStringList realRate{"numSingLump"};
  for (const char* table : {"Mpay", "Minc"})
    for (int i = 1; i <= 4; ++i)
      realRate << QString("txtReg%1%2").arg(table).arg(i) << QString("numReg%1%2").arg(table).arg(i)
               << QString("num%1Esc%2").arg(table == QString("Mpay") ? "Pay" : "Inc").arg(i);
  realRate << "numPeriod"
           << "numMatValue"
           << "cmdOk";
  QStringList phases{"numLumpInv"};
  for (int i = 0; i < 2; ++i)
    for (const char* column : {"numFY", "numTY", "numInitDraw", "numAnnIncEsc", "numGrowRate"})
      phases << ui::indexed(column, i);
  phases << "cmdVideo";
  QStringList dependants;
  for (int i = 0; i < 8; ++i)
    dependants << ui::indexed("txtDepName", i) << QString("dtDepDOB%1").arg(i + 1);
  dependants << "cmOk";
  const struct {
    const char* item;
    const char* window;
    int page;           // the tab page to show first; -1 for the window as it opens
    const char* start;  // the control to start from; null for where the window opens
    QStringList stops;
  } cases[] = {
      {"mnuPersDet",
       "frmPersDet",
       -1,
       nullptr,
       {"txtCTitle",      "txtCFName",  "txtCInit",    "txtCLName",     "dtCDOB",
        "txtDescription", "txtPAdd1",   "txtPAdd2",    "txtPAdd3",      "txtZipCode",
        "cmdCopyPtoR",    "txtResAdd1", "txtResAdd2",  "txtResAdd3",    "txtCOccupation",
        "txtCEmployer",   "txtIDNum",   "txtCTelWork", "txtCTelHome",   "txtCFaxWork",
        "txtCFaxHome",    "txtCCell",   "txtCEMail",   "txtEducation",  "txtExecutors",
        "txtBank",        "txtBranch",  "txtAccNo",    "optDeceased(0)"}},
      {"mnuPersDet", "frmPersDet", 1, "txtDepName(0)", dependants},
      {"mnuLivAnn", "frmDDLivAnn", -1, nullptr, phases},
      // Its two rows of three buttons row by row, left to right.
      {"mnuLivAnnSingle",
       "frmLivAnn",
       -1,
       "numAnnIncEsc",
       {"numAnnIncEsc", "cmdOK", "cmdCalculate", "cmdPrint", "cmdGraph", "cmdCosts", "cmdAmort"}},
      {"mnuPolInvests",
       "frmPolInvest",
       1,
       "txtDeathBenLifeAssured",
       {"txtDeathBenLifeAssured", "optDeathBen(0)", "txtDeathBenOther", "numDeathBenAmtCeded",
        "txtDeathBenCededTo", "numDeathBenCashVal"}},
      {"mnuRealRate", "frmRRRNEW", -1, nullptr, realRate},
      // The needs analyses: the figures first, the Itemise buttons beside them after.
      {"mnuNADeath",
       "frmNADeath",
       -1,
       nullptr,
       {"txtName", "numIncome", "numCoverPeriod", "numMonIncAval", "numInflaGuard", "numInvestRate",
        "dtDTHLastReview", "dtDTHNextReview"}},
      // Its help buttons, above the summary, before it.
      {"mnuIncShares",
       "frmIncomeShares",
       -1,
       "numEffTaxRate",
       {"numEffTaxRate", "cmdHelpTaxRates", "cmdHelpIntPort", "grdPayments", "cmdOK"}},
      {"mnuNAEd",
       "frmNAEd",
       -1,
       nullptr,
       {"numFundsPres", "numInflaRate", "numYears", "numPerRequired", "numInvestRate",
        "dtEducLastReview", "dtEducNextReview", "cmdOK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    ui::ChildWindow* opened = openActive(c.item, c.window);
    ASSERT_NE(opened, nullptr);
    if (c.page >= 0) {
      auto* tabs = opened->findChild<QTabWidget*>();
      ASSERT_NE(tabs, nullptr);
      tabs->setCurrentIndex(c.page);
    }
    if (c.start) {
      auto* start = opened->findChild<QWidget*>(c.start);
      ASSERT_NE(start, nullptr);
      start->setFocus(Qt::TabFocusReason);
    }
    const QStringList stops = stopsByTab(opened, static_cast<int>(c.stops.size()));
    EXPECT_EQ(stops.join(" ").toStdString(), c.stops.join(" ").toStdString());
    unload(c.window);
  }
  takeMessages();
}

// Ctrl+PageDown and Ctrl+PageUp turn a window's tab pages, round from the last to the first,
// with the focus in the page's first box; what was typed is entered first.
TEST_F(Keyboard, CtrlPageDownAndUpTurnTheTabPages) {
  ui::ChildWindow* details = openActive("mnuPersDet", "frmPersDet");
  ASSERT_NE(details, nullptr);
  auto* tabs = details->findChild<QTabWidget*>();
  ASSERT_NE(tabs, nullptr);
  auto* title = control<QLineEdit>("frmPersDet", "txtCTitle");
  ASSERT_EQ(QApplication::focusWidget(), title);
  QTest::keyClicks(title, "Dr");
  const struct {
    Qt::Key key;
    int page;
    const char* focus;
  } steps[] = {{Qt::Key_PageDown, 1, "txtSTitle"},
               {Qt::Key_PageDown, 0, "txtCTitle"},
               {Qt::Key_PageUp, 1, "txtSTitle"}};
  for (const auto& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), step.page);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), step.focus);
  }
  EXPECT_EQ(rec().text("CTitle"), "Dr");
  unload("frmPersDet");
  takeMessages();
}

TEST_F(Keyboard, EnterSearchesAndEscCancels) {
  // The birthday search: Enter in Month searches (and asks for a month when none is chosen).
  ui::ChildWindow* birthdays = openActive("mnuBirthdays", "frmFindBirthdays");
  ASSERT_NE(birthdays, nullptr);
  auto* month = control<QComboBox>("frmFindBirthdays", "Combo1");
  month->setFocus();
  QTest::keyClick(month, Qt::Key_Return);
  const auto asked = takeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Please select a Month to search in.");
  unload("frmFindBirthdays");

  // Browse Files: Esc is its Cancel.
  ASSERT_NE(openActive("mnuBrowse", "frmBrowse"), nullptr);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(isOpen("frmBrowse"));
  takeMessages();
}

TEST_F(Layout, EveryWindowShowsTheProgramsIcon) {
  showInformationWindows();
  const QIcon icon = main().windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(QApplication::windowIcon().cacheKey(), icon.cacheKey());
  for (const QString& name : windows().registered()) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_NE(windows().open(name), nullptr);
    EXPECT_EQ(windows().subWindow(name)->windowIcon().cacheKey(), icon.cacheKey());
    unload(name);
  }
  takeMessages();
}

// The colours of a picture's drawn pixels (its faint edges aside), each channel rounded to a
// step of 8 so that the edges' rounding does not count as another colour.
std::set<QRgb> drawnColours(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) >= 160) colours.insert(qRgb(qRed(p) / 8, qGreen(p) / 8, qBlue(p) / 8));
    }
  return colours;
}

TEST_F(Layout, TheToolbarShowsPicturesAndOneGreyForEveryDisabledButton) {
  std::set<QRgb> disabledGreys;
  int pictures = 0;
  for (QAction* action : main().toolbar()->actions()) {
    if (action->isSeparator()) continue;
    SCOPED_TRACE(action->objectName().toStdString());
    const QIcon icon = action->icon();
    ASSERT_FALSE(icon.isNull());
    ++pictures;
    // Disabled as the toolkit draws it.
    const std::set<QRgb> greys =
        drawnColours(icon.pixmap(QSize(22, 22), QIcon::Disabled).toImage());
    EXPECT_FALSE(greys.empty());
    disabledGreys.insert(greys.begin(), greys.end());
  }
  EXPECT_EQ(pictures, 25);
  EXPECT_EQ(disabledGreys.size(), 1u);
}

// Personal Details in the main window at a screen's size: its OK and Print buttons can be
// scrolled to when the window area is smaller than the window.
TEST_F(Layout, TheWindowAreaScrollsToAWindowLargerThanItself) {
  const QSize sizes[] = {{1280, 1024}, {800, 600}};
  for (const QSize& size : sizes) {
    SCOPED_TRACE(size.width());
    main().resize(size);
    QCoreApplication::processEvents();
    ASSERT_TRUE(main().runMenuCommand("mnuPersDet"));
    QCoreApplication::processEvents();
    QMdiArea* area = main().mdiArea();
    QMdiSubWindow* frame = windows().subWindow("frmPersDet");
    ASSERT_NE(frame, nullptr);
    savePicture(&main(),
                QString("main-%1x%2-personal-details.png").arg(size.width()).arg(size.height()));
    for (const char* name : {"cmOk", "cmdPrint"}) {
      SCOPED_TRACE(name);
      auto* button = window("frmPersDet")->findChild<QPushButton*>(name);
      ASSERT_NE(button, nullptr);
      const bool fits = frame->height() <= area->viewport()->height();
      EXPECT_EQ(area->verticalScrollBar()->isVisible(), !fits);
      // Some place of the two scroll bars shows the button whole.
      const auto shown = [&] {
        QCoreApplication::processEvents();
        const QRect r(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
        return area->viewport()->rect().contains(r);
      };
      QScrollBar* down = area->verticalScrollBar();
      QScrollBar* across = area->horizontalScrollBar();
      bool reached = false;
      for (int y = down->minimum(); !reached && y <= down->maximum() + 9; y += 10) {
        down->setValue(y);
        for (int x = across->minimum(); !reached && x <= across->maximum() + 9; x += 10) {
          across->setValue(x);
          reached = shown();
        }
      }
      EXPECT_TRUE(reached);
    }
    savePicture(&main(), QString("main-%1x%2-scrolled.png").arg(size.width()).arg(size.height()));
    unload("frmPersDet");
  }
}

// The menu item that opens the window, where one does: the window opens as the adviser opens it,
// at the place its command gives it.
const char* commandOpening(const QString& window) {
  for (const shell::MenuItem& item : shell::menuItems())
    if (item.kind == shell::ItemKind::Open && QString::fromStdString(item.window) == window)
      return item.name.c_str();
  return nullptr;
}

// Every window opened beside another open window, on a large and a small screen, lies wholly
// inside the main window's area along each side it fits, so nothing of it is out of sight.
TEST_F(Layout, EveryWindowOpensInsideTheAreaWhereItFits) {
  showInformationWindows();
  QStringList faults;
  for (const QSize& size : {QSize(1280, 1024), QSize(800, 600)}) {
    main().resize(size);
    QCoreApplication::processEvents();
    for (const QString& name : windows().registered()) {
      SCOPED_TRACE(name.toStdString());
      const QString beside = name == "frmLoans" ? "frmInflation" : "frmLoans";
      ASSERT_TRUE(main().runMenuCommand(commandOpening(beside)));
      if (const char* item = commandOpening(name))
        EXPECT_TRUE(main().runMenuCommand(item));
      else
        windows().open(name);
      QCoreApplication::processEvents();
      QMdiSubWindow* frame = windows().subWindow(name);
      ASSERT_NE(frame, nullptr);
      const QSize view = main().mdiArea()->viewport()->size();
      const QRect at = frame->geometry();
      const bool across =
          at.width() > view.width() || (at.left() >= 0 && at.right() < view.width());
      const bool down =
          at.height() > view.height() || (at.top() >= 0 && at.bottom() < view.height());
      if (!across || !down)
        faults << QString("at %1x%2: %3 opens at %4 in a view of %5x%6")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(name, layout_test::rectText(at))
                      .arg(view.width())
                      .arg(view.height());
      windows().unloadAll();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  takeMessages();
}

// Pictures of the main window as an adviser first sees it, with the client list and the About
// box, at a large and a small screen's size.
TEST_F(Layout, PicturesOfTheMainWindow) {
  const QSize sizes[] = {{1280, 1024}, {800, 600}};
  for (const QSize& size : sizes) {
    const QString tag = QString("%1x%2").arg(size.width()).arg(size.height());
    main().resize(size);
    QCoreApplication::processEvents();
    savePicture(&main(), "main-" + tag + ".png");
    if (size.width() == 1280) savePicture(main().toolbar(), "toolbar.png");
    ASSERT_TRUE(main().runMenuCommand("mnuBrowse"));
    QCoreApplication::processEvents();
    savePicture(&main(), "main-" + tag + "-client-list.png");
    unload("frmBrowse");
    ASSERT_TRUE(main().runMenuCommand("mnuAbout"));
    QCoreApplication::processEvents();
    savePicture(&main(), "main-" + tag + "-about.png");
    unload("frmAbout");
  }
  takeMessages();
}

}  // namespace
