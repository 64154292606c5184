#include "shell/Startup.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QScreen>

#include "core/record/ClientRecord.h"
#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "platform/ui/Services.h"
#include "shell/DatabasePrep.h"
#include "shell/MainWindow.h"
#include "shell/StartupFiles.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace shell {

namespace {

// The main window's restored size in twips, at 15 twips a pixel.
constexpr int kWidthTwips = 14205;
constexpr int kHeightTwips = 10380;
constexpr int kTwipsPerPixel = 15;

QString userKey() {
#ifdef Q_OS_UNIX
  return QString::number(getuid());
#else
  return qEnvironmentVariable("USERNAME");
#endif
}

}  // namespace

std::string secondCopyMessage() {
  return "Torvane is already running(open) on this computer!\r\n"
         "The First Instance of the program is probably minimised.  Check your Taskbar.\r\n"
         "Having the program open twice will cause errors in the working of the program.  \r\n"
         "This second instance will now be closed down!";
}

QString defaultProgramDir() {
  const QString fromEnv = qEnvironmentVariable("TORVANE_PROGRAM_DIR");
  if (!fromEnv.isEmpty()) return QDir::cleanPath(fromEnv);
  return QCoreApplication::applicationDirPath();
}

Startup::Startup(QString programDir) : programDir_(QDir::cleanPath(std::move(programDir))) {}

Startup::~Startup() = default;

bool Startup::claimSingleCopy() {
  if (lock_) return true;
  // One copy per user and program folder: the lock lives in the temporary folder (the program
  // folder may be read-only) under a name derived from both.
  const QString folder = QFileInfo(programDir_).canonicalFilePath().isEmpty()
                             ? QFileInfo(programDir_).absoluteFilePath()
                             : QFileInfo(programDir_).canonicalFilePath();
  const QByteArray key =
      QCryptographicHash::hash((userKey() + '\n' + folder).toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(20);
  auto lock = std::make_unique<QLockFile>(QDir::temp().filePath("torvane-" + key + ".lock"));
  // A lock left behind by a copy that died is taken over; a live one is never.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  lock_ = std::move(lock);
  return true;
}

StartupResult Startup::run(MDIForm1& window) {
  StartupResult result;
  ui::Services& services = ui::services();
  window.setStartupFinished(false);
  services.setWaitCursor(true);

  if (!claimSingleCopy()) {
    services.setWaitCursor(false);
    services.msgBox(secondCopyMessage(), ui::style::Critical, kSecondCopyTitle);
    result.outcome = StartupResult::Outcome::SecondCopy;
    return result;
  }

  try {
    const std::string programDir = QDir::toNativeSeparators(programDir_).toStdString();
    settings::setProgramDir(programDir);

    // Restored bounds centred on the screen (no clamping: a small screen gives negative
    // edges); the window itself opens maximised.
    const int width = kWidthTwips / kTwipsPerPixel;
    const int height = kHeightTwips / kTwipsPerPixel;
    window.resize(width, height);
    if (QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
      const QRect area = screen->geometry();
      window.move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
    }
    window.showMaximized();
    window.setWindowTitle(QString::fromStdString(
        mainCaption(settings::current().productLine(), programVersionText())));
    QCoreApplication::processEvents();

    record::ClientRecord& rec = record::currentRecord();
    setDatabasePaths(rec, programDir, resolveDataDbPath(programDir));
    requireSuppliedFiles(rec);
    prepareClientDatabase(rec);
    prepareDefaultsDatabase(rec);

    window.action("mnuLivAnn")->setText("Draw Down Annuity");
    window.toolButton(21)->setToolTip("Draw Down Annuity");

    loadProductDefaults(rec);
  } catch (const tv::AppError& e) {
    result.errorNumber = e.number();
    result.description = e.description();
  } catch (const std::exception& e) {
    result.errorNumber = 51;  // the language's "Internal error"
    result.description = e.what();
  }
  if (result.errorNumber != 0) {
    services.setWaitCursor(false);
    services.msgBox("Torvane cannot start.\r\nError " + std::to_string(result.errorNumber) + ": " +
                        result.description,
                    ui::style::Critical, "Start-up Error");
    result.outcome = StartupResult::Outcome::Failed;
    return result;
  }

  if (updateCheck) updateCheck();
  services.setWaitCursor(false);
  if (regionalSettingsTest) regionalSettingsTest();

  window.refreshCommandStates();
  window.setStartupFinished(true);
  result.outcome = StartupResult::Outcome::Ready;
  return result;
}

}  // namespace shell
