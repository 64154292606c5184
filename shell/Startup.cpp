#include "shell/Startup.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLockFile>
#include <exception>
#include <thread>

#include "core/record/ClientRecord.h"
#include "core/settings/Settings.h"
#include "core/value/AppError.h"
#include "platform/services/Services.h"
#include "platform/ui/Fit.h"
#include "platform/ui/ProgramStyle.h"
#include "shell/DatabasePrep.h"
#include "shell/MainWindow.h"
#include "shell/StartupFiles.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

#ifdef Q_OS_UNIX
// A folder this user owns and nobody else may write in.
bool privateFolder(const QByteArray& path, bool followLink) {
  struct stat st {};
  const int rc = followLink ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st);
  return rc == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}
#endif

// Where the single-copy lock lives: a folder of this user's own, so that another user can
// neither hold the lock nor put a file in its place. The session's runtime folder; without one,
// a folder made for this user (mode 0700) in the temporary folder, never one of that name that
// someone else made. "" when there is no such folder.
QString lockFolder() {
#ifdef Q_OS_UNIX
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && privateFolder(runtime, true)) return QFile::decodeName(runtime);
  const QString base = QDir::temp().filePath("torvane-" + userKey());
  for (int n = 0; n < 4; ++n) {
    const QString candidate = n == 0 ? base : base + '-' + QString::number(n);
    const QByteArray name = QFile::encodeName(candidate);
    ::mkdir(name.constData(), 0700);  // an existing one is judged below
    if (privateFolder(name, false)) return candidate;
  }
  return {};
#else
  return QDir::tempPath();
#endif
}

}  // namespace

// The single-copy lock on a file in the user's own folder. On Unix it is an advisory lock the
// system drops when the process ends, however it ends, so a copy that died never blocks the
// next start; taking it writes and flushes nothing (a QLockFile writes its file and syncs it to
// disk on every start).
class SingleCopyLock {
 public:
  // Null when another copy holds the lock.
  static std::unique_ptr<SingleCopyLock> take(const QString& path);
  // Holds nothing.
  static std::unique_ptr<SingleCopyLock> none();
  ~SingleCopyLock();
  SingleCopyLock(const SingleCopyLock&) = delete;
  SingleCopyLock& operator=(const SingleCopyLock&) = delete;

 private:
#ifdef Q_OS_UNIX
  SingleCopyLock(int fd, QByteArray path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  QByteArray path_;
#else
  explicit SingleCopyLock(std::unique_ptr<QLockFile> file) : file_(std::move(file)) {}
  std::unique_ptr<QLockFile> file_;
#endif
};

#ifdef Q_OS_UNIX
std::unique_ptr<SingleCopyLock> SingleCopyLock::take(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  // A copy that ends removes the file while it still holds the lock, so a lock taken on a file
  // that has since lost its name proves nothing: then the name is opened afresh. Bounded, as a
  // name that keeps changing is taken to be held.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Close-on-exec: a program started from Torvane must not keep the lock after Torvane ends.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    // Locks taken through separate opens exclude each other, within one process too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return nullptr;
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      return std::unique_ptr<SingleCopyLock>(new SingleCopyLock(fd, name));
    ::close(fd);
  }
  return nullptr;
}

std::unique_ptr<SingleCopyLock> SingleCopyLock::none() {
  return std::unique_ptr<SingleCopyLock>(new SingleCopyLock(-1, QByteArray()));
}

SingleCopyLock::~SingleCopyLock() {
  if (fd_ < 0) return;
  ::unlink(path_.constData());
  ::close(fd_);
}
#else
std::unique_ptr<SingleCopyLock> SingleCopyLock::take(const QString& path) {
  auto file = std::make_unique<QLockFile>(path);
  // A lock left behind by a copy that died is taken over; a live one is never.
  file->setStaleLockTime(0);
  if (!file->tryLock(0)) return nullptr;
  return std::unique_ptr<SingleCopyLock>(new SingleCopyLock(std::move(file)));
}

std::unique_ptr<SingleCopyLock> SingleCopyLock::none() {
  return std::unique_ptr<SingleCopyLock>(new SingleCopyLock(nullptr));
}

SingleCopyLock::~SingleCopyLock() = default;
#endif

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

// The start-up's work that needs no window, on a helper thread.
struct Startup::Preparation {
  explicit Preparation(std::string dir) : programDir(std::move(dir)) {}
  ~Preparation() { finish(); }

  void start(bool withGui) {
    worker = std::thread([this, withGui] { work(withGui); });
  }

  // Waits for the work; afterwards its results belong to the caller's thread again.
  void finish() {
    if (worker.joinable()) worker.join();
  }

  void work(bool withGui) {
    try {
      // Reading the system's font list and the toolbar's pictures takes longer than
      // building the main window's menus; done here, the window finds them ready.
      if (withGui) {
        (void)QFontDatabase::families();
        (void)toolbarPictures();
      }
      record::ClientRecord& rec = record::currentRecord();
      setDatabasePaths(rec, programDir, resolveDataDbPath(programDir));
      requireSuppliedFiles(rec);
      prepareClientDatabase(rec);
      prepareDefaultsDatabase(rec);
      defaultsPrepared = true;
      loadProductDefaults(rec);
    } catch (...) {
      failure = std::current_exception();
    }
  }

  const std::string programDir;
  std::thread worker;
  bool defaultsPrepared = false;
  std::exception_ptr failure;
};

Startup::Startup(QString programDir) : programDir_(QDir::cleanPath(std::move(programDir))) {}

Startup::~Startup() = default;

void Startup::begin() {
  if (begun_) return;
  begun_ = true;
  // Before the main window is built, so that every window is drawn in it from the start.
  ui::installProgramStyle();
  if (!claimSingleCopy()) return;
  const std::string programDir = QDir::toNativeSeparators(programDir_).toStdString();
  // Read once, here: from now on the settings are only read, from either thread.
  settings::setProgramDir(programDir);
  preparation_ = std::make_unique<Preparation>(programDir);
  preparation_->start(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr);
}

bool Startup::claimSingleCopy() {
  if (lock_) return true;
  // One copy per user and program folder: the lock lives in the user's own folder (the program
  // folder may be read-only, or shared by several users) under a name derived from both.
  const QString program = QFileInfo(programDir_).canonicalFilePath().isEmpty()
                              ? QFileInfo(programDir_).absoluteFilePath()
                              : QFileInfo(programDir_).canonicalFilePath();
  const QByteArray key =
      QCryptographicHash::hash((userKey() + '\n' + program).toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(20);
  const QString folder = lockFolder();
  if (folder.isEmpty()) {
    // No folder of this user's own to hold the lock: the start goes on without the check
    // rather than lock the adviser out.
    lock_ = SingleCopyLock::none();
    return true;
  }
  lock_ = SingleCopyLock::take(QDir(folder).filePath("torvane-" + key + ".lock"));
  return lock_ != nullptr;
}

StartupResult Startup::run(MDIForm1& window) {
  StartupResult result;
  svc::Services& services = svc::services();
  window.setStartupFinished(false);
  services.setWaitCursor(true);

  begin();
  if (!lock_) {
    services.setWaitCursor(false);
    services.msgBox(secondCopyMessage(), svc::style::Critical, kSecondCopyTitle);
    result.outcome = StartupResult::Outcome::SecondCopy;
    return result;
  }

  try {
    // Restored bounds centred on the screen; the window itself opens maximised. Where it is
    // not (no window manager, or the user restores it) it must still lie whole on the screen,
    // so on a screen smaller than the designed size the bounds shrink to its free part.
    ui::openOnScreen(window, QSize(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel),
                     nullptr, ui::ShowAs::Maximised);
    window.setWindowTitle(QString::fromStdString(
        mainCaption(settings::current().productLine(), programVersionText())));
    QCoreApplication::processEvents();

    // "DataPath.txt", the paths, both databases and the product defaults were prepared
    // meanwhile; a failure among them stops the start-up here, as it would have in its place.
    preparation_->finish();
    if (preparation_->defaultsPrepared) {
      window.action("mnuLivAnn")->setText("Draw Down Annuity");
      window.toolButton(21)->setToolTip("Draw Down Annuity");
    }
    if (preparation_->failure) std::rethrow_exception(preparation_->failure);
  } catch (const tv::AppError& e) {
    result.errorNumber = e.number();
    result.description = e.description();
  } catch (const std::exception& e) {
    result.errorNumber = 51;  // the language's "Internal error"
    result.description = e.what();
  }
  // Whatever happened above, the helper has finished before anything is reported.
  preparation_->finish();
  if (result.errorNumber != 0) {
    services.setWaitCursor(false);
    services.msgBox("Torvane cannot start.\r\nError " + std::to_string(result.errorNumber) + ": " +
                        result.description,
                    svc::style::Critical, "Start-up Error");
    result.outcome = StartupResult::Outcome::Failed;
    return result;
  }

  // The update check and the self-test only inform: whatever fails in them is passed over and
  // the program starts all the same.
  const auto passOver = [](const std::function<void()>& step) {
    if (!step) return;
    try {
      step();
    } catch (...) {
    }
  };
  if (databasesReady) databasesReady();
  passOver(updateCheck);
  services.setWaitCursor(false);
  // The settings only add to the program: without their file it goes on, and says so.
  if (!settings::current().fileRead()) {
    services.msgBox("The settings file \"" +
                        programFile(settings::programDir(), settings::kFileName) +
                        "\" is missing. Torvane goes on without the web addresses it holds.",
                    svc::style::Information, "Settings Missing !");
  }

  passOver(regionalSettingsTest);

  window.refreshCommandStates();
  window.setStartupFinished(true);
  result.outcome = StartupResult::Outcome::Ready;
  return result;
}

}  // namespace shell
