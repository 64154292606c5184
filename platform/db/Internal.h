#pragma once

// Shared by the files of the database engine; not part of its interface.

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/Database.h"

namespace db::detail {

// Engine numbers used here besides those of core/value/AppError.h.
inline constexpr int kInvalidArgument = 3001;
inline constexpr int kNoCurrentIndex = 3019;
inline constexpr int kUpdateWithoutEdit = 3020;
inline constexpr int kDuplicateKey = 3022;
inline constexpr int kDiskFull = 3026;
inline constexpr int kDamaged = 3049;
inline constexpr int kNoTransaction = 3034;
inline constexpr int kDiskError = 3043;
inline constexpr int kInvalidPath = 3044;
inline constexpr int kCannotOpen = 3051;
inline constexpr int kTooFewParameters = 3061;
inline constexpr int kInputTableMissing = 3078;
inline constexpr int kInvalidName = 3125;
inline constexpr int kTextAfterStatement = 3142;
inline constexpr int kFileLocked = 3218;
inline constexpr int kNothingDefined = 3264;
inline constexpr int kPrimaryKeyExists = 3283;

[[noreturn]] void raise(int number, std::string description);

// Flushes the folder of a file, so that a name just made or renamed there survives a power cut or
// a pulled device as well as the file's contents.
void syncFolderOf(const std::string& path);

// Removes the temporary files that work killed before it finished left in a folder: names ending
// in `mark` and twelve hex digits, as the work makes them, that no process holds (the work holds
// its temporary file from the moment it makes it), each with its side files.
void sweepTemporaries(const std::string& folder, const std::string& mark);

// Refuses a path that is not a regular file; opening a named pipe or a device would wait for
// good, or read something that is no file.
void requireRegularFile(const std::string& path, const struct stat& st);

// Whether a file is held by this process, and how. Locks are advisory flock() locks on one
// descriptor per file kept for as long as any connection of this process uses the file, so a
// second open from this process or another one sees the hold, and no descriptor of the file is
// closed while another of our connections may hold SQLite's own record locks on it.
class FileHold {
 public:
  // 3196 when the file is held exclusively, or exclusive use is asked for and it is held.
  // st receives the file's status as it was found.
  static std::unique_ptr<FileHold> acquire(const std::string& path, bool exclusive,
                                           struct stat* st = nullptr);
  ~FileHold();
  FileHold(unsigned long long dev, unsigned long long ino) : dev_(dev), ino_(ino) {}
  unsigned long long dev() const { return dev_; }
  // Reads the first bytes of the file through the held descriptor (no descriptor of the file is
  // opened and closed for it); the number read.
  long readHead(void* buffer, size_t size) const;
  unsigned long long ino() const { return ino_; }

 private:
  unsigned long long dev_, ino_;
};

// A change stamp: a record set's snapshot of row order stays valid while it is unchanged.
struct Stamp {
  uint64_t generation = 0;
  int64_t changes = 0;
  int64_t dataVersion = 0;
  bool operator==(const Stamp&) const = default;
};

// Names of tables, fields and indexes compare without regard to (ASCII) case, as SQLite
// compares identifiers. Lookups through these need no lower-cased copy of the name.
struct NoCaseHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept;
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};
template <class T>
using NameMap = std::unordered_map<std::string, T, NoCaseHash, NoCaseEqual>;

// A column as the engine knows it: the stored field definition, or what the declared type says
// for a column this engine did not create.
struct Column {
  FieldDef def;
  bool known = true;      // false: no field type known, values come back as stored
  Variant storedDefault;  // the default converted to the column's type; Null when none
};

// An index as a record set orders by it.
struct IndexKey {
  std::string name;          // as it was created
  std::vector<int> keyCols;  // columns of the table, in key order
};

// What a table looks like, read once and shared by the record sets opened on it while the
// structure of the file stays as it was.
struct TableMeta {
  std::string name;  // as stored
  std::vector<Column> cols;
  NameMap<int> byName;
  std::string columnList;     // every column, quoted, in stored order
  NameMap<IndexKey> indexes;  // those looked up so far
};

// The columns of a query's statement, read once per prepared statement.
struct QueryShape {
  std::vector<std::string> names;
  std::vector<FieldDef> types;  // by the declared type of each result column
  std::vector<bool> typed;
};

// A statement of execute(), and whether running it may change the file's structure.
struct ExecStatement {
  sqlite3_stmt* stmt = nullptr;
  bool touchesStructure = false;
};

// What a connection keeps between uses: its prepared statements and what it has read of the
// file's structure. An idle connection keeps them, so opening the same file again skips both
// the schema reading and the preparing.
struct ConnCaches {
  NameMap<std::shared_ptr<TableMeta>> tables;
  int64_t schemaVersion = -1;  // what the structure cache was read under
  int64_t dataVersion = -1;
  int metaState = -1;  // -1 unknown, 0 missing, 1 present
  std::unordered_map<std::string, sqlite3_stmt*> cache;
  std::unordered_map<std::string, ExecStatement> statements;
  struct IdleQuery {
    sqlite3_stmt* stmt;
    int64_t schemaVersion;
    std::shared_ptr<const QueryShape> shape;
  };
  std::unordered_multimap<std::string, IdleQuery> idleQueries;

  void finalizeAll();
};

// One open connection, shared by the Database and its record sets and queries. Every prepared
// statement is owned here so closing the database finalizes them all, or hands them over with
// the idle connection.
class Conn {
 public:
  Conn(sqlite3* db, std::string path, std::unique_ptr<FileHold> hold,
       std::unique_ptr<ConnCaches> caches = nullptr);
  ~Conn();

  sqlite3* db = nullptr;
  std::string path;
  uint64_t generation = 0;  // bumped by a rollback and by structure changes
  int transDepth = 0;
  bool exclusive = false;  // opened for exclusive use

  // Whether the path still names the file this connection has open (device and inode): false
  // once another program renamed a file over it or removed it.
  bool namesItsFile() const;
  bool hasAttached() const { return !attached_.empty(); }

  bool isOpen() const { return db != nullptr; }
  void requireOpen() const;
  void close();

  // A statement kept for the life of the connection; never left stepping between calls.
  sqlite3_stmt* cached(const std::string& sql);
  // A statement of execute(): kept for reuse, dropped in bulk when many distinct texts pile up.
  using Statement = ExecStatement;
  Statement& cachedStatement(const std::string& sql);
  // A statement owned by a Query; given back by the Query or taken back by close().
  sqlite3_stmt* prepareOwned(const std::string& sql, std::shared_ptr<const QueryShape>& shape);
  void finalizeOwned(sqlite3_stmt* stmt);

  // Runs statements without values or rows.
  void exec(const std::string& sql);
  [[noreturn]] void fail(int rc, const std::string& what) const;

  Stamp stamp();
  int64_t schemaVersion();

  // The metadata tables this engine keeps inside the file.
  bool hasMeta();
  void ensureMeta();

  // The structure of a table as it is now; nullptr when there is no such table.
  std::shared_ptr<TableMeta> table(const std::string& name);
  // The structure of a table as read before, while the file's structure is unchanged; nullptr
  // when it has not been read or may have changed. Reads nothing else.
  std::shared_ptr<TableMeta> cachedTable(const std::string& name);
  // Drops the structure read so far when the file's schema or another connection's data changed.
  void checkStructure();
  // Forgets what was read of the structure (after a change of it, a rollback, or a statement
  // that may have touched the engine's own tables).
  void forgetStructure();

  // Other files attached under an alias, each held while attached (Database::attach).
  void attach(const std::string& file, const std::string& alias);
  void detach(const std::string& alias);

  // Where an idle connection may be kept: the file as opened, for reuse by a later open of it.
  void setIdleKey(std::string absolutePath, unsigned long long dev, unsigned long long ino) {
    absPath_ = std::move(absolutePath);
    dev_ = dev;
    ino_ = ino;
  }

 private:
  struct Owned {
    std::string sql;
    int64_t schemaVersion;
    std::shared_ptr<const QueryShape> shape;
  };
  std::unique_ptr<FileHold> hold_;
  std::vector<std::pair<std::string, std::unique_ptr<FileHold>>> attached_;
  std::unique_ptr<ConnCaches> caches_;
  std::unordered_map<sqlite3_stmt*, Owned> owned_;
  std::string absPath_;
  unsigned long long dev_ = 0, ino_ = 0;
};

// Resets a statement when the step that uses it ends, so no lock is kept between calls.
class ResetGuard {
 public:
  explicit ResetGuard(sqlite3_stmt* s) : s_(s) {}
  ~ResetGuard() { sqlite3_reset(s_); }
  ResetGuard(const ResetGuard&) = delete;
  ResetGuard& operator=(const ResetGuard&) = delete;

 private:
  sqlite3_stmt* s_;
};

std::string quoteId(std::string_view name);
std::string lower(std::string_view s);
bool sameName(std::string_view a, std::string_view b);

// The stored name of a table (in the case it was created), or "" when it is missing.
std::string findTable(Conn& c, const std::string& table);
// The columns in stored order; 3011 when the table is missing.
std::vector<Column> loadColumns(Conn& c, const std::string& storedTable);

// Converts a value to what a column stores (see the .cpp); throws 6 or 3163.
Variant toStored(const FieldDef& f, const Variant& v);
void bindValue(Conn& c, sqlite3_stmt* s, int index, const Variant& v);
Variant readColumn(sqlite3_stmt* s, int col, const FieldDef* f);
// The field type a declared column type names, as this engine writes them.
bool typeFromDecl(std::string_view decl, FieldType& type, int& size);

}  // namespace db::detail

namespace db {
struct Database::Impl {
  std::shared_ptr<detail::Conn> conn;
  std::string path;
};
}  // namespace db
