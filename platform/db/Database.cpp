// The database engine over SQLite 3.
//
// How a database file is laid out:
// - Each table is an SQLite table of the same name; every identifier is double-quoted, so names
//   with blanks ("In Use", "Client Name") need nothing special. SQLite compares identifiers
//   without regard to (ASCII) case, as the program expects.
// - The declared column type names the field type: BOOLEAN, SMALLINT (Integer), FLOAT (Single),
//   DOUBLE, DATETIME, VARCHAR(n) (Text of n characters), LONGTEXT (Memo). A Text(n) column also
//   carries CHECK (length(col) <= n) named after the field, so SQL inserts are refused too.
//   A default value is the column's DEFAULT, already converted to the column's type.
// - The table "~TvFields" keeps each field's definition as it was given (type, size, default
//   value with its kind, allow-zero-length, attributes); "~TvIndexes" keeps each index's name
//   per table, its primary and unique flags and the SQLite index that holds it (named
//   "<table>.<index>", since SQLite index names are per file). Both are created with the first
//   table; columns and tables made by plain SQL are read from their declared types instead.
// - Index columns use NOCASE collation, and rows of equal key are ordered by rowid, which grows
//   with each added row: rows of one client come back in the order they were added.
// - Boolean is stored as -1/0, Date/Time as the day number (a double), Single as the double of
//   the single-precision value.
// - Files are in rollback-journal mode (journal_mode=DELETE): a closed file is one file.

#include "platform/db/Database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <random>

#include "core/value/Dates.h"
#include "core/value/FaultPoint.h"
#include "core/value/NumberText.h"
#include "platform/db/Internal.h"

namespace db {
namespace detail {

namespace {
constexpr const char* kFieldsMeta = "~TvFields";
constexpr const char* kIndexesMeta = "~TvIndexes";
constexpr const char* kRebuildTable = "~TvRebuild";
// How long a connection waits for another writer's transaction to end. A file held for exclusive
// use is refused at once (FileHold), so only a writer that is busy right now is waited for.
constexpr int kBusyTimeoutMs = 5000;
std::atomic<int> busyTimeoutMs{kBusyTimeoutMs};

bool isMetaName(std::string_view name) {
  return name.size() >= 3 && sameName(name.substr(0, 3), "~tv");
}

std::string inUseText(const std::string& path) {
  // Only this program's engine takes these holds: what the user meets is another copy of the
  // program holding the file.
  return "Could not use '" + path + "'; file already in use by another copy of the program.";
}

// Holds of this process, by file identity.
struct HoldEntry {
  int fd = -1;
  int64_t count = 0;
  bool exclusive = false;
};
// Never destroyed: a database still open in a program-wide object is closed after the
// ordinary statics are gone, and its hold must still be found then.
std::mutex& holdMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<std::pair<unsigned long long, unsigned long long>, HoldEntry>& holds() {
  static auto* h = new std::map<std::pair<unsigned long long, unsigned long long>, HoldEntry>;
  return *h;
}
}  // namespace

void raise(int number, std::string description) {
  throw tv::AppError(number, std::move(description));
}

void syncFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void requireRegularFile(const std::string& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode))
    raise(kCannotOpen, "'" + path +
                           "' is not a file that can hold a database (it is a folder, a device or "
                           "a named pipe).");
}

std::unique_ptr<FileHold> FileHold::acquire(const std::string& path, bool exclusive,
                                            struct stat* found) {
  // The file held must be the file the path names once the hold is taken: a file renamed over
  // the path meanwhile (a backup putting its compaction in place) is taken instead of the old one.
  for (int attempt = 0;; ++attempt) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
      raise(tv::err::FileNotFound, "Could not find file '" + path + "'.");
    requireRegularFile(path, st);
    if (found) *found = st;
    const auto key = std::make_pair(static_cast<unsigned long long>(st.st_dev),
                                    static_cast<unsigned long long>(st.st_ino));
    std::lock_guard lock(holdMutex());
    auto& map = holds();
    auto it = map.find(key);
    if (it != map.end()) {
      if (it->second.exclusive || exclusive) raise(tv::err::DatabaseInUse, inUseText(path));
      ++it->second.count;
      return std::make_unique<FileHold>(key.first, key.second);
    }
    // Non-blocking: should the path have become a pipe since the stat, the open does not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) raise(kCannotOpen, "The database engine cannot open the file '" + path + "'.");
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      requireRegularFile(path, opened);
      raise(kCannotOpen, "The database engine cannot open the file '" + path + "'.");
    }
    const auto sameFile = [&key](const struct stat& other) {
      return static_cast<unsigned long long>(other.st_dev) == key.first &&
             static_cast<unsigned long long>(other.st_ino) == key.second;
    };
    if (!sameFile(opened)) {
      ::close(fd);
      if (attempt < 8) continue;
      raise(tv::err::DatabaseInUse, inUseText(path));
    }
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      // No connection of ours has this file open, so closing this descriptor drops no lock.
      ::close(fd);
      raise(tv::err::DatabaseInUse, inUseText(path));
    }
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0 || !sameFile(now)) {
      ::close(fd);  // replaced while the hold was taken
      if (attempt < 8) continue;
      raise(tv::err::DatabaseInUse, inUseText(path));
    }
    map[key] = HoldEntry{fd, 1, exclusive};
    return std::make_unique<FileHold>(key.first, key.second);
  }
}

long FileHold::readHead(void* buffer, size_t size) const {
  std::lock_guard lock(holdMutex());
  auto it = holds().find({dev_, ino_});
  if (it == holds().end()) return -1;
  return static_cast<long>(::pread(it->second.fd, buffer, size, 0));
}

FileHold::~FileHold() {
  std::lock_guard lock(holdMutex());
  auto& map = holds();
  auto it = map.find({dev_, ino_});
  if (it == map.end()) return;
  if (--it->second.count == 0) {
    ::close(it->second.fd);
    map.erase(it);
  }
}

// Idle connections. A closed database leaves its SQLite connection here, without any lock or
// transaction, so that opening the same file again reuses its schema and prepared statements.
// It is taken again only for the same path and the same file, unchanged since it was left
// (identity, size, times and mode as stat gives them); otherwise it is closed.
namespace {
struct FileSig {
  unsigned long long dev = 0, ino = 0;
  long long size = 0;
  long long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
  unsigned mode = 0;
  bool operator==(const FileSig&) const = default;
};

FileSig sigOf(const struct stat& st) {
  FileSig f;
  f.dev = static_cast<unsigned long long>(st.st_dev);
  f.ino = static_cast<unsigned long long>(st.st_ino);
  f.size = static_cast<long long>(st.st_size);
  f.mtimeSec = st.st_mtim.tv_sec;
  f.mtimeNsec = st.st_mtim.tv_nsec;
  f.ctimeSec = st.st_ctim.tv_sec;
  f.ctimeNsec = st.st_ctim.tv_nsec;
  f.mode = st.st_mode;
  return f;
}

struct IdleConn {
  std::string absPath;
  FileSig sig;
  sqlite3* db = nullptr;
  std::unique_ptr<ConnCaches> caches;
};

constexpr size_t kMaxIdleConns = 4;
constexpr size_t kMaxIdleQueries = 64;

// Never destroyed, like the holds: databases may close after the ordinary statics are gone.
std::mutex& idleMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<IdleConn>& idleConns() {
  static auto* v = new std::vector<IdleConn>;
  return *v;
}

void closeIdle(IdleConn& e) {
  e.caches->finalizeAll();
  sqlite3_close_v2(e.db);
}

std::optional<IdleConn> takeIdle(const std::string& absPath, const FileSig& now) {
  std::optional<IdleConn> found;
  std::vector<IdleConn> stale;
  {
    std::lock_guard lock(idleMutex());
    auto& all = idleConns();
    for (auto it = all.begin(); it != all.end();) {
      if (it->absPath != absPath) {
        ++it;
        continue;
      }
      if (!found && it->sig == now)
        found = std::move(*it);
      else
        stale.push_back(std::move(*it));  // the file at this path changed or was replaced
      it = all.erase(it);
    }
  }
  for (IdleConn& e : stale) closeIdle(e);
  return found;
}

void putIdle(IdleConn e) {
  std::vector<IdleConn> evicted;
  {
    std::lock_guard lock(idleMutex());
    auto& all = idleConns();
    all.push_back(std::move(e));
    while (all.size() > kMaxIdleConns) {
      evicted.push_back(std::move(all.front()));
      all.erase(all.begin());
    }
  }
  for (IdleConn& old : evicted) closeIdle(old);
}
}  // namespace

namespace {
// Closes the idle connections left on a path, before the file there is renamed or removed.
void dropIdle(const std::string& absPath) {
  std::vector<IdleConn> dropped;
  {
    std::lock_guard lock(idleMutex());
    auto& all = idleConns();
    for (auto it = all.begin(); it != all.end();) {
      if (it->absPath == absPath) {
        dropped.push_back(std::move(*it));
        it = all.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (IdleConn& e : dropped) closeIdle(e);
}
}  // namespace

void ConnCaches::finalizeAll() {
  for (auto& [sql, s] : cache) sqlite3_finalize(s);
  cache.clear();
  for (auto& [sql, s] : statements) sqlite3_finalize(s.stmt);
  statements.clear();
  for (auto& [sql, q] : idleQueries) sqlite3_finalize(q.stmt);
  idleQueries.clear();
  tables.clear();
}

Conn::Conn(sqlite3* d, std::string p, std::unique_ptr<FileHold> hold,
           std::unique_ptr<ConnCaches> caches)
    : db(d), path(std::move(p)), hold_(std::move(hold)), caches_(std::move(caches)) {
  if (!caches_) caches_ = std::make_unique<ConnCaches>();
}

Conn::~Conn() {
  close();
}

bool Conn::namesItsFile() const {
  if (!hold_) return true;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 &&
         static_cast<unsigned long long>(st.st_dev) == hold_->dev() &&
         static_cast<unsigned long long>(st.st_ino) == hold_->ino();
}

void Conn::requireOpen() const {
  if (!db) raise(tv::err::ObjectNotSet, "The database '" + path + "' is closed.");
}

void Conn::close() {
  if (!db) return;
  // Statements of queries still alive go back to the cache; those queries are closed now.
  for (auto& [s, o] : owned_) {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    caches_->idleQueries.emplace(std::move(o.sql),
                                 ConnCaches::IdleQuery{s, o.schemaVersion, std::move(o.shape)});
  }
  owned_.clear();
  // Kept for a later open only outside any transaction, with no statement left stepping, and
  // while the path still names the file this connection has open.
  bool keep = !absPath_.empty() && sqlite3_get_autocommit(db) != 0;
  if (keep) {
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
      if (sqlite3_stmt_busy(s)) sqlite3_reset(s);
    // An idle connection is taken again for its own file only.
    for (auto& [alias, hold] : attached_)
      if (sqlite3_exec(db, ("DETACH DATABASE " + quoteId(alias)).c_str(), nullptr, nullptr,
                       nullptr) != SQLITE_OK)
        keep = false;
  }
  if (keep) {
    struct stat st {};
    keep = ::stat(absPath_.c_str(), &st) == 0 &&
           static_cast<unsigned long long>(st.st_dev) == dev_ &&
           static_cast<unsigned long long>(st.st_ino) == ino_;
    if (keep) {
      IdleConn e;
      e.absPath = absPath_;
      e.sig = sigOf(st);
      e.db = db;
      e.caches = std::move(caches_);
      putIdle(std::move(e));
    }
  }
  if (!keep) {
    caches_->finalizeAll();
    sqlite3_close_v2(db);
  }
  db = nullptr;
  transDepth = 0;
  attached_.clear();
  hold_.reset();
}

static sqlite3_stmt* prepareOne(Conn& c, const std::string& sql, unsigned flags);

void Conn::attach(const std::string& file, const std::string& alias) {
  requireOpen();
  const bool plain =
      !alias.empty() && std::all_of(alias.begin(), alias.end(),
                                    [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
  bool taken = sameName(alias, "main") || sameName(alias, "temp");
  for (const auto& entry : attached_) taken = taken || sameName(entry.first, alias);
  if (!plain || taken)
    raise(kInvalidName, "'" + alias + "' is not a name a database can be attached under.");
  if (transDepth > 0)
    raise(kInvalidArgument, "A database cannot be attached within a transaction.");
  struct stat st {};
  auto hold = FileHold::acquire(file, false, &st);
  if (st.st_size == 0)
    raise(tv::err::UnrecognizedFormat, "Unrecognized database format '" + file + "'.");

  sqlite3_stmt* s = prepareOne(*this, "ATTACH DATABASE ?1 AS " + quoteId(alias), 0);
  sqlite3_bind_text(s, 1, file.c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(s);
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) fail(rc, "The database '" + file + "' could not be attached");

  // The engine reads the file only when it is used: a file that is no database shows here.
  const std::string schema = quoteId(alias);
  const int check = sqlite3_exec(db, ("SELECT count(*) FROM " + schema + ".sqlite_master").c_str(),
                                 nullptr, nullptr, nullptr);
  if (check != SQLITE_OK) {
    const int code = sqlite3_extended_errcode(db);
    sqlite3_exec(db, ("DETACH DATABASE " + schema).c_str(), nullptr, nullptr, nullptr);
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED)
      raise(kFileLocked, "Could not use '" + file + "'; currently locked.");
    raise(tv::err::UnrecognizedFormat, "Unrecognized database format '" + file + "'.");
  }
  // Kept a single self-contained file, as every file this engine opens.
  sqlite3_exec(db, ("PRAGMA " + schema + ".journal_mode = DELETE").c_str(), nullptr, nullptr,
               nullptr);
  attached_.emplace_back(alias, std::move(hold));
  forgetStructure();
}

void Conn::detach(const std::string& alias) {
  requireOpen();
  auto it = std::find_if(attached_.begin(), attached_.end(),
                         [&](const auto& entry) { return sameName(entry.first, alias); });
  if (it == attached_.end())
    raise(tv::err::ItemNotFound, "No database is attached as '" + alias + "'.");
  exec("DETACH DATABASE " + quoteId(it->first));
  attached_.erase(it);
  forgetStructure();
}

static sqlite3_stmt* prepareOne(Conn& c, const std::string& sql, unsigned flags) {
  sqlite3_stmt* s = nullptr;
  const char* tail = nullptr;
  const int rc =
      sqlite3_prepare_v3(c.db, sql.c_str(), static_cast<int>(sql.size()), flags, &s, &tail);
  if (rc != SQLITE_OK) c.fail(rc, "The SQL statement could not be prepared");
  if (!s) raise(tv::err::Reserved, "The SQL statement is empty.");
  for (; tail && *tail; ++tail) {
    if (*tail != ';' && !std::isspace(static_cast<unsigned char>(*tail))) {
      sqlite3_finalize(s);
      raise(kTextAfterStatement, "Characters found after end of SQL statement.");
    }
  }
  return s;
}

sqlite3_stmt* Conn::cached(const std::string& sql) {
  requireOpen();
  auto& cache = caches_->cache;
  auto it = cache.find(sql);
  if (it != cache.end()) return it->second;
  sqlite3_stmt* s = prepareOne(*this, sql, SQLITE_PREPARE_PERSISTENT);
  cache.emplace(sql, s);
  return s;
}

// Whether a statement given to execute() may change what the structure cache holds: anything
// but plain row reading and writing, or rows of the engine's own tables.
static bool touchesStructure(const std::string& sql) {
  size_t i = 0;
  while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '(')) ++i;
  size_t j = i;
  while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
  const std::string head = lower(std::string_view(sql).substr(i, j - i));
  if (head != "select" && head != "insert" && head != "update" && head != "delete" &&
      head != "replace" && head != "with" && head != "values")
    return true;
  return lower(sql).find("~tv") != std::string::npos;
}

Conn::Statement& Conn::cachedStatement(const std::string& sql) {
  requireOpen();
  auto& statements = caches_->statements;
  auto it = statements.find(sql);
  if (it != statements.end()) return it->second;
  if (statements.size() >= 256) {
    for (auto& [text, st] : statements) sqlite3_finalize(st.stmt);
    statements.clear();
  }
  sqlite3_stmt* s = prepareOne(*this, sql, 0);
  return statements.emplace(sql, Statement{s, touchesStructure(sql)}).first->second;
}

int64_t Conn::schemaVersion() {
  sqlite3_stmt* s = cached("PRAGMA schema_version");
  ResetGuard g(s);
  return sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
}

sqlite3_stmt* Conn::prepareOwned(const std::string& sql, std::shared_ptr<const QueryShape>& shape) {
  requireOpen();
  const int64_t version = schemaVersion();
  auto& idle = caches_->idleQueries;
  auto it = idle.find(sql);
  if (it != idle.end()) {
    ConnCaches::IdleQuery q = std::move(it->second);
    idle.erase(it);
    // A statement prepared under another structure may name other columns.
    if (version >= 0 && q.schemaVersion == version) {
      shape = q.shape;
      owned_.emplace(q.stmt, Owned{sql, version, std::move(q.shape)});
      return q.stmt;
    }
    sqlite3_finalize(q.stmt);
  }
  sqlite3_stmt* s = prepareOne(*this, sql, SQLITE_PREPARE_PERSISTENT);
  auto sh = std::make_shared<QueryShape>();
  const int n = sqlite3_column_count(s);
  for (int i = 0; i < n; ++i) {
    sh->names.emplace_back(sqlite3_column_name(s, i));
    FieldDef f;
    const char* decl = sqlite3_column_decltype(s, i);
    sh->typed.push_back(decl && typeFromDecl(decl, f.type, f.size));
    sh->types.push_back(std::move(f));
  }
  shape = sh;
  owned_.emplace(s, Owned{sql, version, std::move(sh)});
  return s;
}

void Conn::finalizeOwned(sqlite3_stmt* s) {
  auto it = owned_.find(s);
  if (it == owned_.end()) return;
  sqlite3_reset(s);
  if (caches_->idleQueries.size() >= kMaxIdleQueries) {
    sqlite3_finalize(s);
  } else {
    sqlite3_clear_bindings(s);
    caches_->idleQueries.emplace(
        std::move(it->second.sql),
        ConnCaches::IdleQuery{s, it->second.schemaVersion, std::move(it->second.shape)});
  }
  owned_.erase(it);
}

void Conn::exec(const std::string& sql) {
  requireOpen();
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc, "The database could not be changed");
}

void Conn::fail(int rc, const std::string& what) const {
  const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  switch (rc) {
    case SQLITE_CONSTRAINT_CHECK: {
      // The CHECK of a Text(n) column is named after its field.
      std::string field = msg;
      const auto colon = msg.find(": ");
      if (colon != std::string::npos) field = msg.substr(colon + 2);
      raise(tv::err::FieldTooSmall,
            "The field is too small to accept the amount of data you attempted to add. Field '" +
                field + "'.");
    }
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      raise(kDuplicateKey,
            "The changes you requested to the table were not successful because they would "
            "create duplicate values in the index (" +
                msg + ").");
    default:
      break;
  }
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      raise(kFileLocked, "Could not update '" + path + "'; currently locked.");
    case SQLITE_FULL:
      raise(kDiskFull, "Not enough space on disk to write '" + path + "'.");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      raise(tv::err::UnrecognizedFormat, "Unrecognized database format '" + path + "'.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      raise(kCannotOpen, "The database engine cannot open or write the file '" + path + "'.");
    case SQLITE_IOERR:
      raise(kDiskError, "Disk or network error on '" + path + "'.");
    default:
      break;
  }
  if (msg.rfind("no such table: ", 0) == 0)
    raise(kInputTableMissing,
          "The database engine cannot find the input table or query '" + msg.substr(15) + "'.");
  raise(tv::err::Reserved, what + ": " + msg + ".");
}

Stamp Conn::stamp() {
  sqlite3_stmt* s = cached("PRAGMA data_version");
  ResetGuard g(s);
  Stamp st;
  st.generation = generation;
  st.changes = sqlite3_total_changes64(db);
  if (sqlite3_step(s) == SQLITE_ROW) st.dataVersion = sqlite3_column_int64(s, 0);
  return st;
}

bool Conn::hasMeta() {
  int& metaState_ = caches_->metaState;
  if (metaState_ < 0) {
    sqlite3_stmt* s =
        cached("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    ResetGuard g(s);
    sqlite3_bind_text(s, 1, kFieldsMeta, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) fail(rc, "The database structure could not be read");
    metaState_ = sqlite3_column_int(s, 0) > 0 ? 1 : 0;
  }
  return metaState_ == 1;
}

void Conn::ensureMeta() {
  if (hasMeta()) return;
  // Both tables in one step, so a new file costs one commit rather than two.
  exec("SAVEPOINT tv_meta");
  try {
    exec(std::string("CREATE TABLE IF NOT EXISTS ") + quoteId(kFieldsMeta) +
         " (tbl TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT "
         "NULL, size INTEGER NOT NULL, dflt, dkind INTEGER NOT NULL, allowzero INTEGER NOT NULL, "
         "attributes INTEGER NOT NULL, UNIQUE (tbl, name));"
         "CREATE TABLE IF NOT EXISTS " +
         quoteId(kIndexesMeta) +
         " (tbl TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, sqlname TEXT NOT "
         "NULL, isprimary INTEGER NOT NULL, isunique INTEGER NOT NULL, UNIQUE (tbl, name))");
    exec("RELEASE tv_meta");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK TO tv_meta; RELEASE tv_meta", nullptr, nullptr, nullptr);
    throw;
  }
  caches_->metaState = 1;
}

void Conn::forgetStructure() {
  if (!caches_) return;
  caches_->tables.clear();
  caches_->metaState = -1;
  caches_->schemaVersion = -1;
  caches_->dataVersion = -1;
}

void Conn::checkStructure() {
  const int64_t schema = schemaVersion();
  if (schema < 0) {  // unreadable now: nothing read before is trusted
    forgetStructure();
    return;
  }
  int64_t data = -1;
  {
    sqlite3_stmt* s = cached("PRAGMA data_version");
    ResetGuard g(s);
    if (sqlite3_step(s) == SQLITE_ROW) data = sqlite3_column_int64(s, 0);
  }
  // Another connection's commit may have changed the engine's own tables without touching the
  // schema, so any change from elsewhere makes the structure be read again.
  if (schema < 0 || data < 0 || schema != caches_->schemaVersion || data != caches_->dataVersion) {
    forgetStructure();
    caches_->schemaVersion = schema;
    caches_->dataVersion = data;
  }
}

std::shared_ptr<TableMeta> Conn::cachedTable(const std::string& name) {
  requireOpen();
  checkStructure();
  auto it = caches_->tables.find(name);
  return it == caches_->tables.end() ? nullptr : it->second;
}

std::shared_ptr<TableMeta> Conn::table(const std::string& name) {
  requireOpen();
  if (isMetaName(name)) return nullptr;
  checkStructure();
  auto& tables = caches_->tables;
  auto it = tables.find(name);
  if (it != tables.end()) return it->second;
  const std::string stored = findTable(*this, name);
  if (stored.empty()) return nullptr;
  auto meta = std::make_shared<TableMeta>();
  meta->name = stored;
  meta->cols = loadColumns(*this, stored);
  for (size_t i = 0; i < meta->cols.size(); ++i) {
    meta->byName.emplace(meta->cols[i].def.name, static_cast<int>(i));
    meta->columnList += (i ? ", " : "") + quoteId(meta->cols[i].def.name);
  }
  // Valid only while the structure stays as it was read just now.
  if (caches_->schemaVersion >= 0) tables.emplace(stored, meta);
  return meta;
}

std::string quoteId(std::string_view name) {
  std::string q = "\"";
  for (char ch : name) {
    if (ch == '"') q += '"';
    q += ch;
  }
  q += '"';
  return q;
}

namespace {
inline unsigned char foldCase(char ch) {
  const auto u = static_cast<unsigned char>(ch);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}
}  // namespace

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& ch : r) ch = static_cast<char>(foldCase(ch));
  return r;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

size_t NoCaseHash::operator()(std::string_view s) const noexcept {
  size_t h = 14695981039346656037ull;  // FNV-1a over the folded characters
  for (char ch : s) {
    h ^= foldCase(ch);
    h *= 1099511628211ull;
  }
  return h;
}

bool NoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return sameName(a, b);
}

std::string findTable(Conn& c, const std::string& table) {
  if (isMetaName(table)) return "";
  sqlite3_stmt* s =
      c.cached("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
  ResetGuard g(s);
  sqlite3_bind_text(s, 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  if (rc != SQLITE_DONE) c.fail(rc, "The database structure could not be read");
  return "";
}

bool typeFromDecl(std::string_view decl, FieldType& type, int& size) {
  const std::string d = lower(decl);
  size = 0;
  auto sized = [&](std::string_view head) {
    if (d.rfind(head, 0) != 0) return false;
    const auto open = d.find('(');
    if (open != std::string::npos) size = std::atoi(d.c_str() + open + 1);
    return true;
  };
  if (d == "boolean" || d == "bit")
    type = FieldType::Boolean;
  else if (d == "smallint")
    type = FieldType::Integer;
  else if (d == "float" || d == "single")
    type = FieldType::Single;
  else if (d == "double" || d == "real")
    type = FieldType::Double;
  else if (d == "datetime" || d == "date")
    type = FieldType::DateTime;
  else if (d == "longtext" || d == "memo" || d == "text")
    type = FieldType::Memo;
  else if (sized("varchar") || sized("text(") || sized("char"))
    type = FieldType::Text;
  else
    return false;
  return true;
}

static Variant variantOfKind(int kind, sqlite3_stmt* s, int col) {
  using K = Variant::Kind;
  switch (static_cast<K>(kind)) {
    case K::Empty:
      return Variant();
    case K::Null:
      return Variant::null();
    case K::Boolean:
      return Variant(sqlite3_column_double(s, col) != 0);
    case K::Int16:
      return Variant(static_cast<int16_t>(sqlite3_column_int(s, col)));
    case K::Int32:
      return Variant(static_cast<int32_t>(sqlite3_column_int(s, col)));
    case K::Single:
      return Variant(static_cast<float>(sqlite3_column_double(s, col)));
    case K::Double:
      return Variant(sqlite3_column_double(s, col));
    case K::Date:
      return Variant::date(sqlite3_column_double(s, col));
    case K::Text: {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
      return Variant(std::string(t ? t : "", sqlite3_column_bytes(s, col)));
    }
  }
  return Variant();
}

std::vector<Column> loadColumns(Conn& c, const std::string& storedTable) {
  std::vector<Column> cols;
  {
    sqlite3_stmt* s = c.cached("SELECT name, type FROM pragma_table_info(?1)");
    ResetGuard g(s);
    sqlite3_bind_text(s, 1, storedTable.c_str(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      Column col;
      col.def.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      const auto* decl = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      col.known = typeFromDecl(decl ? decl : "", col.def.type, col.def.size);
      if (!col.known) col.def.type = FieldType::Double;
      cols.push_back(std::move(col));
    }
    if (rc != SQLITE_DONE) c.fail(rc, "The fields of '" + storedTable + "' could not be read");
  }
  if (cols.empty())
    raise(tv::err::ObjectNotFound, "Could not find the table '" + storedTable + "'.");
  if (c.hasMeta()) {
    sqlite3_stmt* s =
        c.cached(std::string("SELECT name, type, size, dflt, dkind, allowzero, attributes FROM ") +
                 quoteId(kFieldsMeta) + " WHERE tbl = ?1");
    ResetGuard g(s);
    sqlite3_bind_text(s, 1, storedTable.c_str(), -1, SQLITE_TRANSIENT);
    NameMap<size_t> byName;
    for (size_t i = 0; i < cols.size(); ++i) byName.emplace(cols[i].def.name, i);
    while (sqlite3_step(s) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      auto found = byName.find(std::string_view(text ? text : ""));
      if (found != byName.end()) {
        Column& col = cols[found->second];
        col.known = true;
        col.def.type = static_cast<FieldType>(sqlite3_column_int(s, 1));
        col.def.size = sqlite3_column_int(s, 2);
        col.def.defaultValue = variantOfKind(sqlite3_column_int(s, 4), s, 3);
        col.def.allowZeroLength = sqlite3_column_int(s, 5) != 0;
        col.def.attributes = sqlite3_column_int(s, 6);
      }
    }
  }
  for (Column& col : cols) {
    col.storedDefault = Variant::null();
    if (!col.def.defaultValue.isEmpty()) {
      try {
        col.storedDefault = toStored(col.def, col.def.defaultValue);
      } catch (const tv::AppError&) {
        // A default the column cannot hold leaves new rows without a value there.
      }
    }
  }
  return cols;
}

static size_t characterCount(const std::string& s) {
  return static_cast<size_t>(std::count_if(
      s.begin(), s.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

// Converts a value to its column's type as the column stores it: Empty and Null store Null,
// Integer rounds halves to even into 16 bits, Single keeps single precision, Date/Time keeps the
// day number, Text(n) refuses more than n characters, Boolean is True or False.
Variant toStored(const FieldDef& f, const Variant& v) {
  if (v.isEmpty() || v.isNull()) return Variant::null();
  switch (f.type) {
    case FieldType::Boolean:
      if (v.isText()) {
        const std::string t = lower(v.toText());
        if (t == "true" || t == "yes" || t == "on") return Variant(true);
        if (t == "false" || t == "no" || t == "off") return Variant(false);
      }
      return Variant(v.toDouble() != 0);
    case FieldType::Integer:
      try {
        return Variant(v.toInt16());
      } catch (const tv::AppError& e) {
        raise(e.number(), e.description() + " (field '" + f.name + "').");
      }
    case FieldType::Single: {
      const double d = v.toDouble();
      const float s = static_cast<float>(d);
      if (std::isinf(s) && !std::isinf(d))
        raise(tv::err::Overflow, "Overflow (field '" + f.name + "').");
      return Variant(s);
    }
    case FieldType::DateTime:
      if (v.isText()) {
        if (auto day = tv::parseDate(v.toText())) return Variant::date(*day);
      }
      return Variant::date(v.toDouble());
    case FieldType::Text:
    case FieldType::Memo: {
      std::string t = v.toText();
      if (f.type == FieldType::Text && f.size > 0 &&
          characterCount(t) > static_cast<size_t>(f.size))
        raise(tv::err::FieldTooSmall,
              "The field is too small to accept the amount of data you attempted to add. Field '" +
                  f.name + "' holds at most " + std::to_string(f.size) + " characters.");
      return Variant(std::move(t));
    }
    case FieldType::Double:
    default:
      return Variant(v.toDouble());
  }
}

void bindValue(Conn& c, sqlite3_stmt* s, int index, const Variant& v) {
  using K = Variant::Kind;
  int rc = SQLITE_OK;
  switch (v.kind()) {
    case K::Empty:
    case K::Null:
      rc = sqlite3_bind_null(s, index);
      break;
    case K::Boolean:
    case K::Int16:
    case K::Int32:
      rc = sqlite3_bind_int64(s, index, static_cast<sqlite3_int64>(v.toDouble()));
      break;
    case K::Single:
    case K::Double:
    case K::Date:
      rc = sqlite3_bind_double(s, index, v.toDouble());
      break;
    case K::Text: {
      const std::string t = v.toText();
      rc = sqlite3_bind_text(s, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      break;
    }
  }
  if (rc != SQLITE_OK) c.fail(rc, "A value could not be bound");
}

static Variant storedAsIs(sqlite3_stmt* s, int col) {
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_NULL:
      return Variant::null();
    case SQLITE_INTEGER: {
      const sqlite3_int64 i = sqlite3_column_int64(s, col);
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
        return Variant(static_cast<int32_t>(i));
      return Variant(static_cast<double>(i));
    }
    case SQLITE_FLOAT:
      return Variant(sqlite3_column_double(s, col));
    default: {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
      return Variant(std::string(t ? t : "", sqlite3_column_bytes(s, col)));
    }
  }
}

Variant readColumn(sqlite3_stmt* s, int col, const FieldDef* f) {
  if (sqlite3_column_type(s, col) == SQLITE_NULL) return Variant::null();
  if (!f) return storedAsIs(s, col);
  switch (f->type) {
    case FieldType::Boolean:
      return Variant(sqlite3_column_double(s, col) != 0);
    case FieldType::Integer: {
      const double r = tv::roundHalfEven(sqlite3_column_double(s, col));
      if (r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max())
        return Variant(static_cast<int16_t>(r));
      return storedAsIs(s, col);  // written by plain SQL beyond 16 bits: give it as stored
    }
    case FieldType::Single:
      return Variant(static_cast<float>(sqlite3_column_double(s, col)));
    case FieldType::DateTime:
      return Variant::date(sqlite3_column_double(s, col));
    case FieldType::Text:
    case FieldType::Memo: {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
      return Variant(std::string(t ? t : "", sqlite3_column_bytes(s, col)));
    }
    case FieldType::Double:
    default:
      return Variant(sqlite3_column_double(s, col));
  }
}

namespace {

std::string declType(const FieldDef& f) {
  switch (f.type) {
    case FieldType::Boolean:
      return "BOOLEAN";
    case FieldType::Integer:
      return "SMALLINT";
    case FieldType::Single:
      return "FLOAT";
    case FieldType::DateTime:
      return "DATETIME";
    case FieldType::Text:
      return f.size > 0 ? "VARCHAR(" + std::to_string(f.size) + ")" : "VARCHAR";
    case FieldType::Memo:
      return "LONGTEXT";
    case FieldType::Double:
    default:
      return "DOUBLE";
  }
}

// A DEFAULT clause cannot take a bound value, so the converted default is written as a literal:
// numbers in shortest round-trip form (no locale), text with its quotes doubled.
std::string literal(const Variant& stored) {
  using K = Variant::Kind;
  switch (stored.kind()) {
    case K::Empty:
    case K::Null:
      return "NULL";
    case K::Text: {
      std::string q = "'";
      for (char ch : stored.toText()) {
        if (ch == '\'') q += '\'';
        q += ch;
      }
      return q + "'";
    }
    default: {
      char buf[64];
      const double d = stored.toDouble();
      auto res = std::to_chars(buf, buf + sizeof buf, d);
      std::string t(buf, res.ptr);
      return d < 0 ? "(" + t + ")" : t;
    }
  }
}

bool validType(FieldType t) {
  switch (t) {
    case FieldType::Boolean:
    case FieldType::Integer:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::DateTime:
    case FieldType::Text:
    case FieldType::Memo:
      return true;
  }
  return false;
}

std::string columnDef(const FieldDef& f) {
  if (f.name.empty()) raise(kInvalidName, "A field name may not be empty.");
  if (!validType(f.type))
    raise(kInvalidArgument, "The field '" + f.name + "' has an unknown type " +
                                std::to_string(static_cast<int>(f.type)) + ".");
  std::string d = quoteId(f.name) + " " + declType(f);
  if (!f.defaultValue.isEmpty()) {
    const Variant stored = toStored(f, f.defaultValue);
    if (!stored.isNull()) d += " DEFAULT " + literal(stored);
  }
  if (f.type == FieldType::Text && f.size > 0)
    d += " CONSTRAINT " + quoteId(f.name) + " CHECK (length(" + quoteId(f.name) +
         ") <= " + std::to_string(f.size) + ")";
  return d;
}

// A savepoint that rolls back unless released: a structure change lands whole or not at all.
class Savepoint {
 public:
  explicit Savepoint(Conn& c) : c_(c) { c_.exec("SAVEPOINT tv_structure"); }
  ~Savepoint() {
    if (!done_ && c_.isOpen()) {
      sqlite3_exec(c_.db, "ROLLBACK TO tv_structure; RELEASE tv_structure", nullptr, nullptr,
                   nullptr);
      c_.forgetStructure();
    }
  }
  void release() {
    c_.exec("RELEASE tv_structure");
    done_ = true;
  }

 private:
  Conn& c_;
  bool done_ = false;
};

void step(Conn& c, sqlite3_stmt* s, const std::string& what) {
  ResetGuard g(s);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) c.fail(rc, what);
}

void storeFieldMeta(Conn& c, const std::string& table, const FieldDef& f) {
  sqlite3_stmt* s = c.cached(std::string("INSERT OR REPLACE INTO ") + quoteId(kFieldsMeta) +
                             " (tbl, name, type, size, dflt, dkind, allowzero, attributes) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, f.name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 3, static_cast<int>(f.type));
  sqlite3_bind_int(s, 4, f.size);
  bindValue(c, s, 5, f.defaultValue);
  sqlite3_bind_int(s, 6, static_cast<int>(f.defaultValue.kind()));
  sqlite3_bind_int(s, 7, f.allowZeroLength ? 1 : 0);
  sqlite3_bind_int(s, 8, f.attributes);
  step(c, s, "The field '" + f.name + "' could not be recorded");
}

std::string requireTable(Conn& c, const std::string& table) {
  c.requireOpen();
  std::string stored = findTable(c, table);
  if (stored.empty()) raise(tv::err::ObjectNotFound, "Could not find the table '" + table + "'.");
  return stored;
}

int64_t rowCount(Conn& c, const std::string& table) {
  sqlite3_stmt* s = c.cached("SELECT EXISTS (SELECT 1 FROM " + quoteId(table) + ")");
  ResetGuard g(s);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) c.fail(rc, "The table '" + table + "' could not be read");
  return sqlite3_column_int64(s, 0);
}

// MonthOfDay(day): the month (1 to 12) of a day number, by the program's own date conversion,
// so statements can pick a month without a calendar of their own; Null for Null, for a value
// that is not a number and for a day outside the years 100 to 9999.
void monthOfDay(sqlite3_context* ctx, int, sqlite3_value** args) {
  const int type = sqlite3_value_numeric_type(args[0]);
  if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
    sqlite3_result_null(ctx);
    return;
  }
  const double day = std::floor(sqlite3_value_double(args[0]));
  if (!(day >= -657434 && day <= 2958465)) {
    sqlite3_result_null(ctx);
    return;
  }
  sqlite3_result_int(ctx, static_cast<int>(tv::civilDate(static_cast<int>(day)).month));
}

void addDateFunctions(sqlite3* raw) {
  sqlite3_create_function(raw, "MonthOfDay", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                          monthOfDay, nullptr, nullptr);
}

// Opens an SQLite connection on an existing file and checks that it is a database before
// anything is written to it.
// The first touch of a connection: reading the schema fails here for a file that is not a
// database, which is left exactly as it was; and the file is kept in rollback-journal mode.
void checkFile(Conn& conn, const std::string& path) {
  {
    sqlite3_stmt* s = conn.cached("SELECT count(*) FROM sqlite_master");
    ResetGuard g(s);
    const int src = sqlite3_step(s);
    if ((src & 0xff) == SQLITE_BUSY) raise(tv::err::DatabaseInUse, inUseText(path));
    if (src != SQLITE_ROW) conn.fail(src, "The database could not be read");
  }
  {
    sqlite3_stmt* s = conn.cached("PRAGMA journal_mode");
    ResetGuard g(s);
    if (sqlite3_step(s) == SQLITE_ROW) {
      const std::string mode = lower(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
      if (mode != "delete") {
        sqlite3_reset(s);
        conn.exec("PRAGMA journal_mode = DELETE");
      }
    }
  }
}

// Opens an SQLite connection on an existing file and checks that it is a database before
// anything is written to it. A connection left idle on the same, unchanged file is taken
// instead of a new one.
std::shared_ptr<Conn> connect(const std::string& path, bool exclusive, bool fresh) {
  struct stat st {};
  auto hold = FileHold::acquire(path, exclusive, &st);
  const auto made = [exclusive](std::shared_ptr<Conn> conn) {
    conn->exclusive = exclusive;
    return conn;
  };
  if (!fresh) {
    if (S_ISDIR(st.st_mode))
      raise(kCannotOpen, "The database engine cannot open the file '" + path + "'.");
    if (S_ISREG(st.st_mode) && st.st_size == 0)
      raise(tv::err::UnrecognizedFormat, "Unrecognized database format '" + path + "'.");
  }
  std::error_code ec;
  std::string absPath = std::filesystem::absolute(path, ec).string();
  if (ec) absPath.clear();  // not kept for reuse

  if (!absPath.empty()) {
    if (auto idle = takeIdle(absPath, sigOf(st))) {
      auto conn = made(
          std::make_shared<Conn>(idle->db, path, std::move(hold), std::move(idle->caches)));
      checkFile(*conn, path);  // a failure closes the connection with conn
      conn->checkStructure();
      conn->setIdleKey(absPath, st.st_dev, st.st_ino);
      return conn;
    }
  }

  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  auto conn = made(std::make_shared<Conn>(raw, path, std::move(hold)));
  if (rc != SQLITE_OK) {
    if (rc == SQLITE_CANTOPEN && !std::filesystem::exists(path))
      raise(tv::err::FileNotFound, "Could not find file '" + path + "'.");
    conn->fail(rc, "The database could not be opened");
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, busyTimeoutMs.load());
  addDateFunctions(raw);
  checkFile(*conn, path);
  if (!absPath.empty()) conn->setIdleKey(absPath, st.st_dev, st.st_ino);
  return conn;
}

}  // namespace
}  // namespace detail

using namespace detail;

Database::Database(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Database::~Database() {
  close();
}

std::unique_ptr<Database> Database::create(const std::string& path, const std::string& connect) {
  (void)connect;  // locale and password options: the file is neither sorted by them nor encrypted
  // Exclusive creation: an existing file, or one that appears meanwhile, is never touched.
  errno = 0;
  FILE* f = std::fopen(path.c_str(), "wbx");
  if (!f) {
    if (errno == EEXIST) raise(tv::err::DatabaseExists, "Database '" + path + "' already exists.");
    if (errno == ENOENT || errno == ENOTDIR)
      raise(kInvalidPath, "'" + path + "' is not a valid path: its folder does not exist.");
    raise(kCannotOpen, "The database '" + path + "' cannot be created.");
  }
  std::fclose(f);
  // The file is new: whatever lies beside it under its name was left by an earlier file.
  removeSideFiles(path);
  try {
    auto conn = detail::connect(path, false, true);
    conn->exec("PRAGMA journal_mode = DELETE");
    conn->ensureMeta();
    auto impl = std::make_unique<Impl>();
    impl->conn = std::move(conn);
    impl->path = path;
    return std::unique_ptr<Database>(new Database(std::move(impl)));
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(path, ec);  // the file is ours: leave nothing half-made behind
    throw;
  }
}

namespace {

constexpr const char* kBuildMark = ".~build-";

// A file path as an SQLite URI: the characters that would start a query or an escape are
// escaped, so any path the user chose is opened as it is.
std::string fileUri(const std::string& path) {
  std::string uri = "file:";
  for (char ch : path) {
    if (ch == '%' || ch == '?' || ch == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(ch));
      uri += hex;
    } else {
      uri += ch;
    }
  }
  return uri;
}

// Writes the file's contents to the disk; a failure names `shown`, the file the user knows of.
void flushFile(const std::string& path, const std::string& shown) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) raise(kCannotOpen, "The database '" + shown + "' cannot be written.");
  const int rc = ::fdatasync(fd);
  ::close(fd);
  if (rc != 0) raise(kDiskError, "Disk or network error on '" + shown + "'.");
}

// Renames the finished file into place; never over a file that appeared meanwhile unless
// replacing is asked for.
void putInPlace(const std::string& from, const std::string& to, bool replace) {
  int rc = -1;
  // A file that takes the name must not meet the journal of one that had it before; a file in
  // place that is not to be replaced keeps its own.
  if (replace || ::access(to.c_str(), F_OK) != 0) removeSideFiles(to);
  if (replace) {
    rc = ::rename(from.c_str(), to.c_str());
  } else {
    rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without that rename: a link fails as well when the name is taken.
      rc = ::link(from.c_str(), to.c_str());
      if (rc == 0) ::unlink(from.c_str());
    }
  }
  if (rc != 0) {
    if (errno == EEXIST) raise(tv::err::DatabaseExists, "Database '" + to + "' already exists.");
    raise(kCannotOpen, "The database '" + to + "' cannot be created.");
  }
  // The new name itself must survive a power cut, not just the file's contents.
  syncFolderOf(to);
}

}  // namespace

void detail::sweepTemporaries(const std::string& folderPath, const std::string& mark) {
  namespace fs = std::filesystem;
  constexpr size_t kSuffix = 12;  // the hex digits the work appends to the mark
  std::error_code ec;
  const fs::path folder = folderPath.empty() ? fs::path(".") : fs::path(folderPath);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t at = name.rfind(mark);
    if (at == std::string::npos || at == 0 || name.size() != at + mark.size() + kSuffix ||
        !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at + mark.size()), name.end(),
                     [](unsigned char ch) { return std::isxdigit(ch) != 0; }))
      continue;  // not a temporary of this kind, or its journal (removed with it)
    const std::string leftover = it->path().string();
    struct stat st {};
    if (::lstat(leftover.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    {
      std::lock_guard lock(holdMutex());
      if (holds().count({st.st_dev, st.st_ino})) continue;  // being built here
    }
    const int fd = ::open(leftover.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      removeSideFiles(leftover);
      ::unlink(leftover.c_str());
    }
    ::close(fd);
  }
}

bool Database::Contents::hasTable(const std::string& table) const {
  return std::any_of(tables.begin(), tables.end(),
                     [&](const std::string& t) { return sameName(t, table); });
}

Database::Contents Database::inspect(const std::string& path) {
  struct stat st {};
  auto hold = FileHold::acquire(path, false, &st);
  Contents contents;
  if (st.st_size == 0) return contents;  // nothing was ever written to it
  unsigned char head[100] = {};
  if (hold->readHead(head, sizeof head) < static_cast<long>(sizeof head) ||
      std::memcmp(head, "SQLite format 3", 16) != 0)
    raise(tv::err::UnrecognizedFormat, "Unrecognized database format '" + path + "'.");
  // A file in write-ahead-log mode would get its log files made beside it even by a reader, and
  // an ordinary open would turn it to rollback-journal mode; it is read as unchanging, so
  // nothing is made or changed. A rollback-journal file is read through an ordinary connection,
  // which changes nothing in it (beyond undoing an interrupted change, as any open does) and is
  // kept for the open that follows, so its structure is read once.
  const bool wal = head[18] == 2 || head[19] == 2;
  std::shared_ptr<Conn> conn;
  sqlite3* readOnly = nullptr;
  struct Closer {
    sqlite3*& db;
    ~Closer() {
      if (db) sqlite3_close_v2(db);
    }
  } closer{readOnly};
  sqlite3* raw = nullptr;
  if (wal) {
    const std::string uri = fileUri(path) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &readOnly, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
      contents.readable = false;
      return contents;
    }
    raw = readOnly;
  } else {
    conn = detail::connect(path, false, false);
    raw = conn->db;
  }
  const char* const listSql = "SELECT name FROM sqlite_master WHERE type = 'table'";
  sqlite3_stmt* s = nullptr;
  int rc = SQLITE_OK;
  if (conn)
    s = conn->cached(listSql);  // kept with the connection for the next start's look
  else
    rc = sqlite3_prepare_v2(raw, listSql, -1, &s, nullptr);
  bool bookkeeping = false;
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      const std::string name = text ? text : "";
      if (name.rfind("sqlite_", 0) == 0) continue;
      if (sameName(name, kFieldsMeta))
        bookkeeping = true;
      else if (!isMetaName(name))
        contents.tables.push_back(name);
    }
  }
  if (conn)
    sqlite3_reset(s);
  else
    sqlite3_finalize(s);
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
    raise(tv::err::UnrecognizedFormat, "Unrecognized database format '" + path + "'.");
  if (rc != SQLITE_DONE) {  // left to an ordinary open, which reports what is wrong
    contents.readable = false;
    contents.tables.clear();
    return contents;
  }
  if (contents.tables.empty() && bookkeeping) {
    // Definitions without any table are not what a stopped creation leaves.
    s = nullptr;
    const std::string sql = "SELECT EXISTS (SELECT 1 FROM " + quoteId(kFieldsMeta) + ")";
    if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) != 0)
      contents.tables.push_back(kFieldsMeta);
    sqlite3_finalize(s);
  }
  if (conn) conn->close();
  return contents;
}

void Database::createComplete(const std::string& path,
                              const std::function<void(const std::string& buildPath)>& build,
                              bool replaceEmpty) {
  namespace fs = std::filesystem;
  struct stat existing {};
  bool replacing = false;
  if (::stat(path.c_str(), &existing) == 0) {
    if (!replaceEmpty || !inspect(path).empty())
      raise(tv::err::DatabaseExists, "Database '" + path + "' already exists.");
    replacing = true;
  }
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec))
    raise(kInvalidPath, "'" + path + "' is not a valid path: its folder does not exist.");
  sweepTemporaries(folder.string(), kBuildMark);

  std::random_device seed;
  std::mt19937_64 random((static_cast<uint64_t>(seed()) << 32) ^ seed() ^
                         static_cast<uint64_t>(::getpid()));
  std::unique_ptr<FileHold> hold;
  std::string temp;
  for (int attempt = 0; attempt < 16 && !hold; ++attempt) {
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, "%012llx",
                  static_cast<unsigned long long>(random() & 0xffffffffffffULL));
    temp = path + kBuildMark + suffix;
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      raise(kCannotOpen, "The database '" + path + "' cannot be created.");
    }
    ::close(fd);
    struct stat made {};
    try {
      // Held from here on, so no other creation takes it for a leftover.
      hold = FileHold::acquire(temp, false, &made);
    } catch (const tv::AppError&) {
      continue;  // removed as a leftover in the instant before it was held
    }
    struct stat named {};
    if (::stat(temp.c_str(), &named) != 0 || named.st_ino != made.st_ino ||
        named.st_dev != made.st_dev)
      hold.reset();
  }
  if (!hold) raise(kCannotOpen, "The database '" + path + "' cannot be created.");

  const std::string absTemp = fs::absolute(temp, ec).string();
  try {
    {
      // No one opens the file before it is renamed into place, and it is flushed to disk once
      // before that; its first commit need not wait for the disk.
      auto conn = detail::connect(temp, false, true);
      int synchronous = -1;
      {
        sqlite3_stmt* s = conn->cached("PRAGMA synchronous");
        ResetGuard g(s);
        if (sqlite3_step(s) == SQLITE_ROW) synchronous = sqlite3_column_int(s, 0);
      }
      conn->exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF");
      conn->ensureMeta();
      if (synchronous >= 0) conn->exec("PRAGMA synchronous = " + std::to_string(synchronous));
      conn->close();
    }
    build(temp);
    dropIdle(absTemp);
    flushFile(temp, path);
    putInPlace(temp, path, replacing);
  } catch (...) {
    dropIdle(absTemp);
    ::unlink(temp.c_str());
    ::unlink((temp + "-journal").c_str());
    throw;
  }
}

std::unique_ptr<Database> Database::open(const std::string& path, bool exclusive,
                                         const std::string& connect) {
  (void)connect;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    raise(tv::err::FileNotFound, "Could not find file '" + path + "'.");
  auto impl = std::make_unique<Impl>();
  impl->conn = detail::connect(path, exclusive, false);
  impl->path = path;
  return std::unique_ptr<Database>(new Database(std::move(impl)));
}

const std::string& Database::path() const {
  return impl_->path;
}

void Database::close() {
  if (impl_ && impl_->conn) impl_->conn->close();
}

bool Database::hasTable(const std::string& table) const {
  impl_->conn->requireOpen();
  return !findTable(*impl_->conn, table).empty();
}

std::vector<std::string> Database::tableNames() const {
  Conn& c = *impl_->conn;
  c.requireOpen();
  // In creation order: a table's first recorded field dates it; tables made by plain SQL follow
  // in the order SQLite lists them.
  std::string sql =
      "SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND m.name NOT LIKE "
      "'sqlite\\_%' ESCAPE '\\' AND m.name NOT LIKE '~tv%'";
  if (c.hasMeta())
    sql += " ORDER BY coalesce((SELECT min(f.rowid) FROM " + quoteId(kFieldsMeta) +
           " f WHERE f.tbl = m.name), 9223372036854775807), m.rowid";
  else
    sql += " ORDER BY m.rowid";
  sqlite3_stmt* s = c.cached(sql);
  ResetGuard g(s);
  std::vector<std::string> names;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  if (rc != SQLITE_DONE) c.fail(rc, "The tables could not be listed");
  return names;
}

void Database::createTable(const std::string& table, const std::vector<FieldDef>& fields) {
  Conn& c = *impl_->conn;
  c.requireOpen();
  if (table.empty() || isMetaName(table))
    raise(kInvalidName, "'" + table + "' is not a valid table name.");
  if (!findTable(c, table).empty())
    raise(tv::err::TableExists, "Table '" + table + "' already exists.");
  if (fields.empty())
    raise(kNothingDefined, "No field defined; cannot create table '" + table + "'.");
  std::string sql = "CREATE TABLE " + quoteId(table) + " (";
  int autoCount = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    for (size_t j = 0; j < i; ++j)
      if (sameName(fields[i].name, fields[j].name))
        raise(tv::err::FieldExists,
              "Field '" + fields[i].name + "' already exists in table '" + table + "'.");
    if (fields[i].attributes & kAutoIncrement && ++autoCount > 1)
      raise(tv::err::AutoIncrementTwice,
            "Table '" + table + "' can have only one auto-increment field.");
    sql += (i ? ", " : "") + columnDef(fields[i]);
  }
  sql += ")";
  c.ensureMeta();
  Savepoint sp(c);
  // Definitions left by a table dropped through plain SQL no longer apply.
  for (const char* meta : {kFieldsMeta, kIndexesMeta}) {
    sqlite3_stmt* s = c.cached("DELETE FROM " + quoteId(meta) + " WHERE tbl = ?1");
    sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    detail::step(c, s, "The table '" + table + "' could not be recorded");
  }
  c.exec(sql);
  for (const FieldDef& f : fields) storeFieldMeta(c, table, f);
  sp.release();
  ++c.generation;
  c.forgetStructure();
}

std::vector<FieldDef> Database::fields(const std::string& table) const {
  Conn& c = *impl_->conn;
  const std::string stored = requireTable(c, table);
  std::vector<FieldDef> defs;
  for (Column& col : loadColumns(c, stored)) defs.push_back(std::move(col.def));
  return defs;
}

void Database::appendField(const std::string& table, const FieldDef& field) {
  Conn& c = *impl_->conn;
  const std::string stored = requireTable(c, table);
  const std::vector<Column> cols = loadColumns(c, stored);
  for (const Column& col : cols) {
    if (sameName(col.def.name, field.name))
      raise(tv::err::FieldExists,
            "Field '" + field.name + "' already exists in table '" + stored + "'.");
    if ((col.def.attributes & kAutoIncrement) && (field.attributes & kAutoIncrement))
      raise(tv::err::AutoIncrementTwice,
            "Table '" + stored + "' can have only one auto-increment field.");
  }
  const std::string def = columnDef(field);
  c.ensureMeta();
  Savepoint sp(c);
  if (field.defaultValue.isEmpty() || !rowCount(c, stored)) {
    c.exec("ALTER TABLE " + quoteId(stored) + " ADD COLUMN " + def);
  } else {
    // SQLite's ADD COLUMN ... DEFAULT would show the default in the rows already stored; they
    // must hold Null. So the table is copied into one with the new column, keeping every rowid
    // (and with it the order of addition), and its indexes are made again.
    std::vector<std::string> defs, names;
    std::string rowidPart;
    {
      sqlite3_stmt* s =
          c.cached("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
      ResetGuard g(s);
      sqlite3_bind_text(s, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
      size_t i = 0;
      bool hasPk = false;
      while (sqlite3_step(s) == SQLITE_ROW) {
        const Column& col = cols.at(i++);
        auto text = [&](int k) {
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
          return std::string(t ? t : "");
        };
        // The declared type and the DEFAULT text come back as they were written.
        std::string d = quoteId(col.def.name) + " " + text(1);
        if (sqlite3_column_type(s, 3) != SQLITE_NULL) d += " DEFAULT " + text(3);
        if (col.def.type == FieldType::Text && col.def.size > 0)
          d += " CONSTRAINT " + quoteId(col.def.name) + " CHECK (length(" + quoteId(col.def.name) +
               ") <= " + std::to_string(col.def.size) + ")";
        if (sqlite3_column_int(s, 2)) d += " NOT NULL";
        if (sqlite3_column_int(s, 4)) {
          d += " PRIMARY KEY";
          hasPk = true;
        }
        defs.push_back(d);
        names.push_back(quoteId(col.def.name));
      }
      // A column declared INTEGER PRIMARY KEY is the rowid itself and is copied as such.
      if (!hasPk) rowidPart = "rowid, ";
    }
    std::vector<std::string> indexSql;
    {
      sqlite3_stmt* s = c.cached(
          "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT "
          "NULL");
      ResetGuard g(s);
      sqlite3_bind_text(s, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(s) == SQLITE_ROW)
        indexSql.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    }
    std::string create = "CREATE TABLE " + quoteId(kRebuildTable) + " (";
    std::string list;
    for (size_t i = 0; i < defs.size(); ++i) {
      create += defs[i] + ", ";
      list += (i ? ", " : "") + names[i];
    }
    create += def + ")";
    c.exec(create);
    c.exec("INSERT INTO " + quoteId(kRebuildTable) + " (" + rowidPart + list + ", " +
           quoteId(field.name) + ") SELECT " + rowidPart + list + ", NULL FROM " + quoteId(stored) +
           " ORDER BY rowid");
    c.exec("DROP TABLE " + quoteId(stored));
    c.exec("ALTER TABLE " + quoteId(kRebuildTable) + " RENAME TO " + quoteId(stored));
    for (const std::string& sql : indexSql) c.exec(sql);
  }
  storeFieldMeta(c, stored, field);
  sp.release();
  ++c.generation;
  c.forgetStructure();
}

std::vector<IndexDef> Database::indexes(const std::string& table) const {
  Conn& c = *impl_->conn;
  const std::string stored = requireTable(c, table);
  std::vector<IndexDef> result;
  if (!c.hasMeta()) return result;
  std::vector<std::string> sqlNames;
  {
    sqlite3_stmt* s =
        c.cached("SELECT i.name, i.isprimary, i.isunique, i.sqlname FROM " + quoteId(kIndexesMeta) +
                 " i JOIN sqlite_master m ON m.type = 'index' AND m.name = i.sqlname "
                 "WHERE i.tbl = ?1 ORDER BY i.rowid");
    ResetGuard g(s);
    sqlite3_bind_text(s, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
      IndexDef d;
      d.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      d.primary = sqlite3_column_int(s, 1) != 0;
      d.unique = sqlite3_column_int(s, 2) != 0;
      sqlNames.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
      result.push_back(std::move(d));
    }
  }
  sqlite3_stmt* s = c.cached("SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
  for (size_t i = 0; i < result.size(); ++i) {
    ResetGuard g(s);
    sqlite3_bind_text(s, 1, sqlNames[i].c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
      result[i].fields.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  }
  return result;
}

void Database::createIndex(const std::string& table, const IndexDef& index) {
  Conn& c = *impl_->conn;
  const std::string stored = requireTable(c, table);
  if (index.name.empty()) raise(kInvalidName, "An index name may not be empty.");
  std::vector<IndexDef> existing = indexes(stored);
  for (const IndexDef& d : existing) {
    if (sameName(d.name, index.name))
      raise(tv::err::IndexExists,
            "Index '" + index.name + "' already exists on table '" + stored + "'.");
    if (d.primary && index.primary)
      raise(kPrimaryKeyExists, "Table '" + stored + "' already has a primary key.");
  }
  if (index.fields.empty())
    raise(kNothingDefined, "No field defined; cannot create index '" + index.name + "'.");
  const std::vector<Column> cols = loadColumns(c, stored);
  std::string list;
  for (const std::string& f : index.fields) {
    auto it = std::find_if(cols.begin(), cols.end(),
                           [&](const Column& col) { return sameName(col.def.name, f); });
    if (it == cols.end())
      raise(tv::err::ItemNotFound,
            "Item not found in this collection: field '" + f + "' of table '" + stored + "'.");
    list += (list.empty() ? "" : ", ") + quoteId(it->def.name) + " COLLATE NOCASE";
  }
  std::string sqlName = stored + "." + index.name;
  c.ensureMeta();
  Savepoint sp(c);
  c.exec(std::string("CREATE ") + (index.unique || index.primary ? "UNIQUE " : "") + "INDEX " +
         quoteId(sqlName) + " ON " + quoteId(stored) + " (" + list + ")");
  sqlite3_stmt* s =
      c.cached("INSERT OR REPLACE INTO " + quoteId(kIndexesMeta) +
               " (tbl, name, sqlname, isprimary, isunique) VALUES (?1, ?2, ?3, ?4, ?5)");
  sqlite3_bind_text(s, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, index.name.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 3, sqlName.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(s, 4, index.primary ? 1 : 0);
  sqlite3_bind_int(s, 5, index.unique || index.primary ? 1 : 0);
  detail::step(c, s, "The index '" + index.name + "' could not be recorded");
  sp.release();
  ++c.generation;
  c.forgetStructure();
}

void Database::deleteIndex(const std::string& table, const std::string& index) {
  Conn& c = *impl_->conn;
  const std::string stored = requireTable(c, table);
  std::string sqlName;
  if (c.hasMeta()) {
    sqlite3_stmt* s = c.cached("SELECT i.sqlname FROM " + quoteId(kIndexesMeta) +
                               " i JOIN sqlite_master m ON m.type = 'index' AND m.name = i.sqlname "
                               "WHERE i.tbl = ?1 AND i.name = ?2");
    ResetGuard g(s);
    sqlite3_bind_text(s, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, index.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW)
      sqlName = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  }
  if (sqlName.empty())
    raise(tv::err::ItemNotFound,
          "Item not found in this collection: index '" + index + "' of table '" + stored + "'.");
  Savepoint sp(c);
  c.exec("DROP INDEX " + quoteId(sqlName));
  sqlite3_stmt* s =
      c.cached("DELETE FROM " + quoteId(kIndexesMeta) + " WHERE tbl = ?1 AND name = ?2");
  sqlite3_bind_text(s, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, index.c_str(), -1, SQLITE_TRANSIENT);
  detail::step(c, s, "The index '" + index + "' could not be removed");
  sp.release();
  ++c.generation;
  c.forgetStructure();
}

int64_t Database::execute(const std::string& sql, const std::vector<Variant>& params) {
  Conn& c = *impl_->conn;
  const Conn::Statement& st = c.cachedStatement(sql);
  sqlite3_stmt* s = st.stmt;
  // Forgets the structure read so far once the statement has run, whether or not it succeeded.
  struct Forget {
    Conn& c;
    bool on;
    ~Forget() {
      if (on) c.forgetStructure();
    }
  } forget{c, st.touchesStructure};
  ResetGuard g(s);
  const int expected = sqlite3_bind_parameter_count(s);
  if (expected != static_cast<int>(params.size()))
    raise(kTooFewParameters, "The statement expects " + std::to_string(expected) + " values, " +
                                 std::to_string(params.size()) + " were given.");
  for (size_t i = 0; i < params.size(); ++i) bindValue(c, s, static_cast<int>(i + 1), params[i]);
  const int64_t before = sqlite3_total_changes64(c.db);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) c.fail(rc, "The SQL statement failed");
  if (!sqlite3_stmt_readonly(s) && sqlite3_total_changes64(c.db) == before) ++c.generation;
  return sqlite3_total_changes64(c.db) - before;
}

void Database::beginTrans() {
  impl_->conn->requireOpen();
  if (impl_->conn->transDepth == 0 && !impl_->conn->namesItsFile()) {
    // Another program put a file in this one's place (or removed it): what is written now must
    // land in the file the path names, never in the one that is no longer the database.
    if (impl_->conn.use_count() > 1 || impl_->conn->hasAttached())
      raise(kFileLocked, "The database '" + impl_->path +
                             "' was replaced while it was open; close it and open it again.");
    auto fresh = detail::connect(impl_->path, impl_->conn->exclusive, false);
    impl_->conn->close();
    impl_->conn = std::move(fresh);
  }
  Conn& c = *impl_->conn;
  c.exec(c.transDepth == 0 ? "BEGIN IMMEDIATE"
                           : "SAVEPOINT tv_trans" + std::to_string(c.transDepth));
  ++c.transDepth;
}

void Database::commitTrans() {
  Conn& c = *impl_->conn;
  c.requireOpen();
  if (c.transDepth == 0)
    raise(kNoTransaction,
          "You tried to commit or roll back a transaction without first beginning one.");
  c.exec(c.transDepth == 1 ? "COMMIT" : "RELEASE tv_trans" + std::to_string(c.transDepth - 1));
  --c.transDepth;
}

void Database::rollback() {
  Conn& c = *impl_->conn;
  c.requireOpen();
  if (c.transDepth == 0)
    raise(kNoTransaction,
          "You tried to commit or roll back a transaction without first beginning one.");
  const std::string sp = "tv_trans" + std::to_string(c.transDepth - 1);
  c.forgetStructure();  // a structure change inside may be undone
  c.exec(c.transDepth == 1 ? "ROLLBACK" : "ROLLBACK TO " + sp + "; RELEASE " + sp);
  --c.transDepth;
  ++c.generation;  // rows of open record sets may have gone
}

void Database::attach(const std::string& path, const std::string& alias) {
  impl_->conn->attach(path, alias);
}

void Database::detach(const std::string& alias) {
  impl_->conn->detach(alias);
}

bool Database::inTransaction() const {
  return impl_->conn->isOpen() && impl_->conn->transDepth > 0;
}

namespace {

// The integrity check of a connection's file, with the file to itself.
void checkWhole(Conn& conn, const std::string& path) {
  sqlite3_stmt* s = conn.cached("PRAGMA integrity_check(1)");
  std::string verdict;
  {
    ResetGuard g(s);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) conn.fail(rc, "The database could not be checked");
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    verdict = text ? text : "";
  }
  if (verdict != "ok") raise(kDamaged, "The database '" + path + "' is damaged (" + verdict + ").");
}

// Writes the compaction of the connection's file into target, flushed; nothing is left at the
// target when it fails.
void vacuumInto(Conn& conn, const std::string& target) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(target, ec)))
    raise(tv::err::DatabaseExists, "Database '" + target + "' already exists.");
  // Absolute, so that no path the user chose is ever read as an SQLite URI.
  const std::string into = fs::absolute(target, ec).string();
  if (ec) raise(kInvalidPath, "'" + target + "' is not a valid path.");
  removeSideFiles(into);  // a journal left under the name is not the new file's
  try {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(conn.db, "VACUUM INTO ?", -1, &s, nullptr);
    if (rc != SQLITE_OK) conn.fail(rc, "The database could not be compacted");
    sqlite3_bind_text(s, 1, into.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
      if ((rc & 0xff) == SQLITE_CANTOPEN)
        raise(kInvalidPath, "'" + target + "' is not a valid path: its folder does not exist.");
      conn.fail(rc, "The database could not be compacted");
    }
    tv::faultPoint("db.compact.written");
    // The compaction is not flushed to the device by the engine; the new file must be whole
    // before anything takes it for the database.
    flushFile(into, target);
  } catch (...) {
    removeSideFiles(into);
    ::unlink(into.c_str());
    throw;
  }
}

}  // namespace

void repair(const std::string& path) {
  ExclusiveUse(path).check();
}

void compactInto(const std::string& source, const std::string& target) {
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec)))
    raise(tv::err::DatabaseExists, "Database '" + target + "' already exists.");
  if (!std::filesystem::exists(source, ec))
    raise(tv::err::FileNotFound, "Could not find file '" + source + "'.");
  auto conn = detail::connect(source, false, false);
  try {
    vacuumInto(*conn, target);
  } catch (...) {
    conn->close();
    throw;
  }
  conn->close();
}

struct ExclusiveUse::Impl {
  std::shared_ptr<Conn> conn;
  std::string path;
};

ExclusiveUse::ExclusiveUse(const std::string& path) : impl_(std::make_unique<Impl>()) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    raise(tv::err::FileNotFound, "Could not find file '" + path + "'.");
  impl_->path = path;
  impl_->conn = detail::connect(path, true, false);
}

ExclusiveUse::~ExclusiveUse() {
  if (impl_->conn) impl_->conn->close();
}

const std::string& ExclusiveUse::path() const {
  return impl_->path;
}

void ExclusiveUse::check() {
  impl_->conn->requireOpen();
  checkWhole(*impl_->conn, impl_->path);
}

void ExclusiveUse::compactInto(const std::string& target) {
  impl_->conn->requireOpen();
  vacuumInto(*impl_->conn, target);
}

void ExclusiveUse::replaceWith(const std::string& file) {
  impl_->conn->requireOpen();
  // Renamed while the old file is still held, so no other connection opens it in between; the
  // hold then ends with the old file, which the path no longer names.
  moveDatabaseFile(file, impl_->path);
  impl_->conn->close();
}

void removeSideFiles(const std::string& path) {
  for (const char* side : {"-journal", "-wal", "-shm"}) ::unlink((path + side).c_str());
}

void removeDatabaseFile(const std::string& path) {
  closeIdleConnections(path);
  removeSideFiles(path);
  ::unlink(path.c_str());
}

void moveDatabaseFile(const std::string& from, const std::string& to) {
  closeIdleConnections(from);
  closeIdleConnections(to);
  removeSideFiles(to);
  if (::rename(from.c_str(), to.c_str()) != 0)
    raise(kCannotOpen, "\"" + to + "\" could not be replaced: " + std::strerror(errno) + ".");
  syncFolderOf(to);
}

void closeIdleConnections(const std::string& path) {
  std::error_code ec;
  const std::string absPath = std::filesystem::absolute(path, ec).string();
  struct stat st {};
  const bool found = ::stat(path.c_str(), &st) == 0;
  std::vector<IdleConn> dropped;
  {
    std::lock_guard lock(idleMutex());
    auto& all = idleConns();
    for (auto it = all.begin(); it != all.end();) {
      // The same path, or the same file under another spelling of its path.
      const bool same = (!ec && it->absPath == absPath) ||
                        (found && it->sig.dev == static_cast<unsigned long long>(st.st_dev) &&
                         it->sig.ino == static_cast<unsigned long long>(st.st_ino));
      if (same) {
        dropped.push_back(std::move(*it));
        it = all.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (IdleConn& e : dropped) closeIdle(e);
}

int setBusyTimeoutMs(int ms) {
  return busyTimeoutMs.exchange(ms);
}

}  // namespace db
