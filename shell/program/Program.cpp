/*
 * Builds the program's shared objects and wires them to the main window. The constructor creates
 * the report object, the main-window adapter, the file commands and the database care in member
 * order, each later one taking references to those before it. It then gives the main window its
 * command handlers, its close handler and its window factories, and fills the start-up's hooks.
 * Most of these lambdas capture `this` or the file commands by reference, so the Program must live
 * as long as the window can run them; runProgram keeps both on its stack for the whole event loop.
 */
#include "shell/program/Program.h"

#include <QAction>
#include <QMenu>
#include <fstream>
#include <iterator>

#include "analyses/death/frmNeedsAnalysis.h"
#include "analyses/education/frmNAEd.h"
#include "analyses/education/frmPremium.h"
#include "analyses/retirement/frmNARA.h"
#include "calculators/bondana/frmBondAna.h"
#include "calculators/bondbuster/frmBondBuster.h"
#include "calculators/daybal/frmDayBal.h"
#include "calculators/debtcon/frmDebtCon.h"
#include "calculators/estateduty/frmEstateDutyEst.h"
#include "calculators/inflation/frmInflation.h"
#include "calculators/investcomp/frmInvestComp.h"
#include "calculators/incshares/frmIncomeShares.h"
#include "calculators/lifeofcap/frmLifeOfCap.h"
#include "calculators/livann/frmDDLivAnn.h"
#include "calculators/livann/frmLivAnn.h"
#include "calculators/loans/frmLoans.h"
#include "calculators/nomeffec/frmNomEffec.h"
#include "calculators/offshore/frmOffShore.h"
#include "calculators/rataxadv/frmRATaxAdv.h"
#include "calculators/realrate/frmRRRNEW.h"
#include "calculators/zavazive/frmZavazIve.h"
#include "clientfile/FileCommands.h"
#include "clientfile/care/DatabaseCare.h"
#include "clientfile/care/frmDelete.h"
#include "clientfile/care/frmMasterDBLocator.h"
#include "clientfile/open/frmBrowse.h"
#include "clientfile/search/frmFindBirthdays.h"
#include "clientfile/search/frmFindSARS.h"
#include "clientfile/transfer/RemoteMedia.h"
#include "core/record/ClientRecord.h"
#include "core/settings/Settings.h"
#include "details/persdet/frmPersDet.h"
#include "details/policies/frmPolInvest.h"
#include "output/graph/frmGraph.h"
#include "output/setup/frmBlankAnaQuestion.h"
#include "output/setup/frmHeadFoot.h"
#include "platform/report/ReportObject.h"
#include "platform/services/Services.h"
#include "platform/ui/WindowRegistry.h"
#include "quotes/frmDezoZuzuzo.h"
#include "shell/DatabasePrep.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/StartupFiles.h"
#include "shell/info/InfoWindows.h"
#include "shell/info/RegionalSettings.h"
#include "shell/info/UpdateCheck.h"
#include "shell/info/frmBrowser.h"

namespace shell {

namespace {

// The start-up's own steps on the client database, for the care commands that take a file while
// the program runs.
care::StartupSteps startupSteps() {
  // Gives the database care and the master database locator the start-up's own handling of the
  // client database and of the data path file in the program folder.
  care::StartupSteps steps;
  steps.prepareClientDatabase = [](record::ClientRecord& rec) { prepareClientDatabase(rec); };
  steps.readDataPath = [] {
    const std::string file = programFile(settings::programDir(), kDataPathFile);
    std::ifstream in(file, std::ios::binary);
    // A data path file that is missing or cannot be opened reads as an empty path.
    if (!in) return std::string();
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    return firstDataPathField(content);
  };
  // replaceFileWhole is handed a writer that fills whatever temporary path it passes in, so the
  // data path file is written only through that call.
  steps.writeDataPath = [](const std::string& path) {
    care::replaceFileWhole(programFile(settings::programDir(), kDataPathFile),
                           [&path](const std::string& temp) { writeDataPathFile(temp, path); });
  };
  return steps;
}

}  // namespace

// What the file commands and the client file list need of the main window.
class MainWindowAccess : public clientfile::MainWindowPort {
 public:
  // Holds a reference only: the window must outlive this adapter, which Program guarantees by
  // owning the adapter while referring to the window.
  explicit MainWindowAccess(MDIForm1& window) : window_(window) {}
  ui::WindowRegistry& windows() override { return window_.registry(); }
  void hideClientPanel() override { window_.hideClientPanel(); }
  void setFileMenuEnabled(bool enabled) override {
    // A main window with no "mnuFile" menu makes this a no-op.
    if (QMenu* file = window_.menu("mnuFile")) file->menuAction()->setEnabled(enabled);
  }

 private:
  MDIForm1& window_;
};

// The initialiser list relies on the declaration order in Program.h: access_ before fileCommands_,
// and both before databaseCare_, which takes references to them. Reordering those members would
// hand databaseCare_ unbuilt objects.
Program::Program(MDIForm1& window, Startup& startup)
    : window_(window),
      rptMainPrint_(std::make_unique<report::ReportObject>(&window)),
      access_(std::make_unique<MainWindowAccess>(window)),
      fileCommands_(std::make_unique<clientfile::FileCommands>(*access_)),
      databaseCare_(
          std::make_unique<care::DatabaseCare>(*fileCommands_, *access_, startupSteps())) {
  // Captured by reference in the handlers below; it stays valid because fileCommands_ is not
  // replaced for the Program's lifetime.
  clientfile::FileCommands& files = *fileCommands_;
  window_.setCommandHandler("mnuNewFile", [&files] { files.NewFile(); });
  window_.setCommandHandler("mnuBrowse", [&files] { files.BrowseFiles(); });
  window_.setCommandHandler("mnuSave", [&files] { files.SaveFile(); });
  window_.setCloseHandler([&files] { return files.QueryExit(); });
  window_.registerWindow("frmSaveFileAs", [&files] { return files.makeSaveFileAs(); });
  // Each browse window made by this factory shows the client panel through the main window when it
  // reports a client's text.
  window_.registerWindow("frmBrowse", [this] {
    return new clientfile::frmBrowse(
        *access_, [this](const QString& text) { window_.showClientPanel(text); });
  });
  // The list is placed at 0, 0 before it shows when the user declined to save.
  files.setShowClientList([this](bool atOrigin) {
    svc::WaitCursor wait;
    ui::WindowRegistry& windows = window_.registry();
    if (!windows.load("frmBrowse")) return;
    if (atOrigin) windows.move("frmBrowse", 0, 0);
    windows.show("frmBrowse");
    windows.bringToFront("frmBrowse");
  });

  // Built here, after the file commands it calls. The copy and read factories and commands below
  // read mediaPort_ through `this` when they run, by which time it is set.
  mediaPort_ = std::make_unique<transfer::MediaPort>(
      transfer::MediaPort{window_.registry(), [&files] { files.SaveFile(); },
                          [this](bool open) { window_.setMediaWindowOpen(open); }});
  window_.registerWindow("frmCOPYToA", [this] { return transfer::makeCopyToAWindow(*mediaPort_); });
  window_.registerWindow("frmREADFromA",
                         [this] { return transfer::makeReadFromAWindow(*mediaPort_); });
  window_.setCommandHandler("mnuToA", [this] { transfer::CopyToRemoteMedia(*mediaPort_); });
  window_.setCommandHandler("mnuFromA", [this] { transfer::ReadFromRemoteMedia(*mediaPort_); });
  window_.registerWindow("frmDelete", [this] { return new care::frmDelete(*access_); });
  // Backup and restore go through the database care, which was built with the file commands, the
  // adapter and the start-up steps.
  window_.setCommandHandler("mnuBackup", [this] { databaseCare_->mnuBackup_Click(); });
  window_.setCommandHandler("mnuRestore", [this] { databaseCare_->mnuRestore_Click(); });
  window_.registerWindow("frmMasterDBLocator", [this] {
    // Each locator window gets its own fresh set of start-up steps rather than sharing the
    // database care's.
    return new care::frmMasterDBLocator(*fileCommands_, *access_, startupSteps());
  });

  window_.registerWindow("frmPersDet", makePersDetWindow);
  // The personal details area reports its client text as a std::string; it is converted here for
  // the main window's panel.
  persdet::setClientPanel(
      [this](const std::string& text) { window_.showClientPanel(QString::fromStdString(text)); });
  window_.registerWindow("frmPolInvest", makePolInvestWindow);
  window_.registerWindow("frmHeadFoot", makeHeadFootWindow);
  window_.registerWindow("frmBlankAnaQuestion", makeBlankQuestionnaireWindow);
  window_.registerWindow("frmGraph", makeGraphWindow);
  window_.setCommandHandler("mnuPrintSetup", [this] { rptMainPrint_->printerSetup(); });

  window_.registerWindow("frmInflation", calc::newInflationWindow);
  window_.registerWindow("frmNomEffec", calc::newNomEffecWindow);
  window_.registerWindow("frmDayBal", calc::newDayBalWindow);
  window_.registerWindow("frmOffShore", calc::newOffShoreWindow);
  window_.registerWindow("frmLifeOfCap",
                         [this] { return calc::makeLifeOfCapWindow(window_.registry()); });
  window_.registerWindow("frmIncomeShares",
                         [this] { return calc::makeIncomeSharesWindow(window_.registry()); });
  window_.registerWindow("frmLoans", [this] { return calc::makeLoansWindow(window_.registry()); });
  window_.registerWindow("frmDDLivAnn",
                         [this] { return calc::makeDDLivAnnWindow(window_.registry()); });
  window_.registerWindow("frmLivAnn",
                         [this] { return calc::makeLivAnnWindow(window_.registry()); });
  window_.registerWindow("frmBondBuster", calc::newBondBusterWindow);
  window_.registerWindow("frmBondAna", calc::newBondAnaWindow);
  window_.registerWindow("frmDebtCon",
                         [this] { return calc::makeDebtConWindow(window_.registry()); });
  window_.registerWindow("frmInvestComp", calc::newInvestCompWindow);
  window_.registerWindow("frmRRRNEW", calc::newRealRateWindow);
  window_.registerWindow("frmZavazIve", calc::newZavazIveWindow);
  window_.registerWindow("frmRATaxAdv", calc::newRATaxAdvWindow);
  window_.registerWindow("frmEstateDutyEst", calc::newEstateDutyEstWindow);
  window_.registerWindow("frmNADeath",
                         [this] { return analyses::makeNADeathWindow(window_.registry()); });
  window_.registerWindow("frmNADisability",
                         [this] { return analyses::makeNADisabilityWindow(window_.registry()); });
  window_.registerWindow("frmNARA",
                         [this] { return analyses::makeNARAWindow(window_.registry()); });
  window_.registerWindow("frmDezoZuzuzo",
                         [this] { return quotes::makeDezoZuzuzoWindow(window_.registry()); });
  window_.registerWindow("frmNAEd",
                         [this] { return analyses::makeNAEdWindow(window_.registry()); });
  window_.registerWindow("frmPremium", analyses::makePremiumWindow);
  window_.registerWindow("frmFindSARS", search::makeFindSARSWindow);
  window_.registerWindow("frmFindBirthdays", search::makeFindBirthdaysWindow);

  window_.setCommandHandler("mnuContents", [] { info::showHelp(); });
  window_.setCommandHandler("mnuAbout", [this] { info::showAbout(window_.registry(), &window_); });
  // These hooks must be filled before startup.run is called; runProgram constructs the Program
  // before it calls run, which meets that order.
  startup.databasesReady = [this] { databasesReady(); };
  startup.updateCheck = [this] { info::updateCheck(window_.registry(), &window_); };
  startup.regionalSettingsTest = [this] {
    info::regionalSettingsTest(window_.registry(), &window_);
  };
}

// Defaulted here rather than in the header because the unique_ptr members need their pointee types
// complete at destruction, and MainWindowAccess is complete only in this file.
Program::~Program() = default;

void Program::databasesReady() {
  // Reads the print database path from the current client record, so this must run after start-up
  // has loaded that record's paths.
  report::setPrintDatabasePath(record::currentRecord().text("PrintDbPath"));
}

}  // namespace shell
