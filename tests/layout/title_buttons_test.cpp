// The buttons on the title bar of every window the program registers, as its frame draws them:
// minimise, maximise and the close box, each window opened in the assembled program.

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <map>

#include "shell/info/InfoWindows.h"
#include "tests/program/ProgramFixture.h"

namespace {

using program_test::ProgramTest;

// The three title bar buttons a frame shows, each true where its style gives it a rectangle; the
// defaulted == compares all three, so one differing button makes two values unequal.
struct Buttons {
  bool minimise;
  bool maximise;
  bool close;
  bool operator==(const Buttons&) const = default;
};

// Spells a Buttons out for a failure message, e.g. {true, false, true} reads "minimise yes,
// maximise no, close yes".
QString text(const Buttons& b) {
  return QString("minimise %1, maximise %2, close %3")
      .arg(b.minimise ? "yes" : "no", b.maximise ? "yes" : "no", b.close ? "yes" : "no");
}

// What the frame's style draws on its title bar, asked as the frame asks it when it paints.
Buttons shownButtons(QMdiSubWindow* frame) {
  QStyleOptionTitleBar option;
  option.initFrom(frame);
  // SC_All asks for every part, so which buttons appear rests only on the flags and state copied
  // below, as the style weighs them.
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = frame->windowFlags();
  option.titleBarState = frame->windowState();
  // The title bar's strip, the frame's width across and the style's title bar height down, within
  // which the style lays out the buttons.
  option.rect = QRect(0, 0, frame->width(),
                      frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
  auto shows = [&](QStyle::SubControl part) {
    // An invalid rectangle is taken to mean that the style does not draw that part.
    return frame->style()->subControlRect(QStyle::CC_TitleBar, &option, part, frame).isValid();
  };
  return {shows(QStyle::SC_TitleBarMinButton), shows(QStyle::SC_TitleBarMaxButton),
          shows(QStyle::SC_TitleBarCloseButton)};
}

class TitleButtons : public ProgramTest {};

TEST_F(TitleButtons, EveryRegisteredWindowHasTheButtonsItsDesignGivesIt) {
  constexpr Buttons closeOnly{false, false, true};
  constexpr Buttons minimiseAndClose{true, false, true};
  // Keyed by the name each window registers under; a name found in only one of registered() and
  // this table is a fault below.
  const std::map<QString, Buttons> designed{
      {"frmWebExpiry", {false, false, false}},
      {"frmRegSet", closeOnly},
      {"frmAbout", closeOnly},
      {"frmSaveFileAs", closeOnly},
      {"frmBrowse", closeOnly},
      {"frmCOPYToA", closeOnly},
      {"frmREADFromA", closeOnly},
      {"frmDelete", minimiseAndClose},
      {"frmMasterDBLocator", closeOnly},
      {"frmPersDet", minimiseAndClose},
      {"frmPolInvest", {true, false, false}},
      {"frmHeadFoot", closeOnly},
      {"frmBlankAnaQuestion", closeOnly},
      {"frmGraph", closeOnly},
      {"frmInflation", minimiseAndClose},
      {"frmNomEffec", minimiseAndClose},
      {"frmDayBal", minimiseAndClose},
      {"frmOffShore", minimiseAndClose},
      {"frmLifeOfCap", closeOnly},
      {"frmIncomeShares", minimiseAndClose},
      {"frmLoans", minimiseAndClose},
      {"frmDDLivAnn", minimiseAndClose},
      {"frmLivAnn", minimiseAndClose},
      {"frmBondBuster", minimiseAndClose},
      {"frmBondAna", minimiseAndClose},
      {"frmDebtCon", minimiseAndClose},
      {"frmInvestComp", minimiseAndClose},
      {"frmRRRNEW", minimiseAndClose},
      {"frmZavazIve", minimiseAndClose},
      {"frmRATaxAdv", minimiseAndClose},
      {"frmEstateDutyEst", minimiseAndClose},
      {"frmNADeath", minimiseAndClose},
      {"frmNADisability", minimiseAndClose},
      {"frmNARA", minimiseAndClose},
      {"frmDezoZuzuzo", minimiseAndClose},
      {"frmNAEd", minimiseAndClose},
      {"frmPremium", closeOnly},
      {"frmFindSARS", closeOnly},
      {"frmFindBirthdays", closeOnly},
  };

  // The information windows register themselves as the shell shows them.
  info::showWebExpiry(windows(), &main(), {3, 5, 0});
  info::showRegSet(windows(), &main(), {3, 5, 0});
  info::showAbout(windows(), &main(), {3, 5, 0});
  // The information windows shown above are unloaded and their deferred deletions run, so the loop
  // below opens each one afresh.
  windows().unloadAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Faults are gathered rather than asserted, so that a single run lists every window that
  // differs.
  QStringList faults;
  QStringList registered = windows().registered();
  for (const QString& name : registered) {
    const auto wanted = designed.find(name);
    // A registered name with no row here cannot be judged, so it is counted as a fault and
    // skipped.
    if (wanted == designed.end()) {
      faults << name + ": registered, but not in this table";
      continue;
    }
    ui::ChildWindow* window = windows().show(name);
    // A window that does not open is a fault, and the loop goes on to the next name.
    if (!window) {
      faults << name + ": does not open";
      continue;
    }
    // Pending events are handled before the frame is asked which buttons it shows.
    QCoreApplication::processEvents();
    const Buttons shown = shownButtons(windows().subWindow(name));
    if (!(shown == wanted->second))
      faults << name + ": shows " + text(shown) + "; wanted " + text(wanted->second);
    // Each window is unloaded and deleted before the next one opens, so only one frame is open at
    // a time.
    windows().unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The second pass catches rows that no window registers, such as a misspelt name, which the
  // first loop never visits.
  for (const auto& [name, buttons] : designed)
    if (!registered.contains(name)) faults << name + ": in this table, but not registered";
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  takeMessages();
}

}  // namespace
