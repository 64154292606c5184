#pragma once

// The database engine the program uses for every database file: each file is an SQLite 3 file
// in rollback-journal mode, so a closed file is one self-contained file that can be copied.
// Failures are thrown as tv::AppError with the engine numbers the callers test
// (core/value/AppError.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value/AppError.h"
#include "core/value/Variant.h"

namespace db {

using tv::Variant;

// The engine's field type numbers.
enum class FieldType : int {
  Boolean = 1,
  Integer = 3,  // 16-bit signed
  Single = 6,
  Double = 7,
  DateTime = 8,
  Text = 10,  // with a maximum length in characters
  Memo = 12,
};

inline constexpr int kAutoIncrement = 16;  // the field attribute of an auto-increment field

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Double;
  int size = 0;                  // maximum length of a Text field; 0 for the others
  Variant defaultValue;          // Empty: no default value
  bool allowZeroLength = false;  // Text and Memo: a zero-length text is accepted
  int attributes = 0;            // kAutoIncrement or 0
};

struct IndexDef {
  std::string name;
  std::vector<std::string> fields;  // in order
  bool primary = false;
  bool unique = false;
};

class Recordset;
class Query;

class Database {
 public:
  // Creates a new file; 3204 when it exists, another error (with the path in its description)
  // when it cannot be made. The connect text (";LANGID=...;pwd=...") is accepted; a password
  // in it is noted but protects nothing, since the file is not encrypted.
  static std::unique_ptr<Database> create(const std::string& path, const std::string& connect = "");
  // Opens an existing file for reading and writing. 3024 when it is missing (nothing is
  // created); 3196 when another connection holds it exclusively, or when exclusive use is asked
  // for and another connection has it open; 3343 when it is not a database (the file is left
  // as it was).
  static std::unique_ptr<Database> open(const std::string& path, bool exclusive = false,
                                        const std::string& connect = "");
  // A path that is not a regular file (a folder, a named pipe, a device) is refused at once by
  // every call here, with 3051 and a description naming it.

  // What an existing file holds, read through a read-only connection that changes nothing in the
  // file and makes nothing beside it, so that a file can be judged before anything in it is
  // changed. 3024 when it is missing, 3343 when it is not a database, 3196 when it is held
  // exclusively.
  struct Contents {
    // false: an interrupted change (a hot journal) must first be undone by open(); the tables
    // were not read.
    bool readable = true;
    // The tables of the file, the engine's own bookkeeping tables left out.
    std::vector<std::string> tables;
    // Nothing but empty bookkeeping tables, or a file of no length: a creation that stopped.
    bool empty() const { return readable && tables.empty(); }
    bool hasTable(const std::string& table) const;
  };
  static Contents inspect(const std::string& path);

  // Makes a new file complete before it appears at the path: build gets the path of a temporary
  // file in the same folder, holding an empty database, and fills it (opening and closing it as
  // it likes, and closing it before it returns); only then is the file renamed into place. A
  // process killed meanwhile leaves nothing at the path, and the leftover is removed by a later
  // creation. 3204 when the path exists, unless replaceEmpty and inspect() finds it empty.
  static void createComplete(const std::string& path,
                             const std::function<void(const std::string& buildPath)>& build,
                             bool replaceEmpty = false);

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::string& path() const;
  void close();

  // Structure. Names of tables, fields and indexes compare without regard to case.
  bool hasTable(const std::string& table) const;
  std::vector<std::string> tableNames() const;  // in the order they were created
  // 3010 when the table exists. The fields are created in the order given.
  void createTable(const std::string& table, const std::vector<FieldDef>& fields);
  // 3011 when the table is missing.
  std::vector<FieldDef> fields(const std::string& table) const;
  // Adds a column after the existing ones. Existing rows hold Null in it; its default value
  // applies to rows added later. 3191 when a field of that name exists, 3090 for a second
  // auto-increment field, 3011 when the table is missing.
  void appendField(const std::string& table, const FieldDef& field);
  std::vector<IndexDef> indexes(const std::string& table) const;
  // 3284 when an index of that name exists on the table; 3265 when a field is missing.
  void createIndex(const std::string& table, const IndexDef& index);
  // 3265 when the table has no index of that name.
  void deleteIndex(const std::string& table, const std::string& index);

  // SQL with bound values ("?" placeholders). Table and field names in the text are fixed
  // text of the program; every value is bound. Returns the number of rows changed.
  // Statements may use MonthOfDay(day): the month, 1 to 12, of a day number (Null for Null or a
  // day outside the years 100 to 9999), by the program's own date conversion.
  int64_t execute(const std::string& sql, const std::vector<Variant>& params = {});
  // A read-only statement whose rows are walked with Query.
  Query query(const std::string& sql, const std::vector<Variant>& params = {});

  // Transactions: every change between begin and commit lands together or not at all. The
  // outermost begin takes the file's write lock at once, waiting for another writer within the
  // busy time-out, so two writers never both read first and then find the other in the way.
  // It first checks that the path still names the file this connection has open: when another
  // program put a file in its place, the connection opens that one instead (3218 while a record
  // set or query of it is still open, or another file is attached), so that nothing is written
  // into a file that is no longer the database.
  void beginTrans();
  void commitTrans();
  void rollback();
  bool inTransaction() const;

  // A table-type record set; 3011 when the table is missing.
  std::unique_ptr<Recordset> openTable(const std::string& table);

  // Makes a second database file readable and writable by this connection's statements under
  // an alias ("alias.Table"), so that one statement can move rows between the two files and one
  // transaction can cover both. The path is bound, never written into SQL. Not inside a
  // transaction. 3024 when the file is missing (nothing is created), 3343 when it is not a
  // database, 3196 when it is held exclusively, 3125 for an alias that is not a plain name or is
  // in use. Closing the database detaches it.
  void attach(const std::string& path, const std::string& alias);
  // 3265 when nothing is attached under the alias.
  void detach(const std::string& alias);

  struct Impl;

 private:
  explicit Database(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  friend class Recordset;
};

// A table-type record set: rows in stored order, or in the order of the current index, rows
// of equal key in the order they were added.
class Recordset {
 public:
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  bool bof() const;
  bool eof() const;
  bool noRows() const { return bof() && eof(); }
  int64_t recordCount() const;

  // Orders the rows by the named index; 3265 when the table has no such index. Moves to the
  // first row.
  void setIndex(const std::string& index);
  // Seeks with "=" or ">=" on the first field of the current index. On success the matching
  // row (the first added of equal keys) is current; otherwise noMatch() is true and there is
  // no current row.
  void seek(const std::string& comparison, const Variant& key);
  bool noMatch() const;

  void moveFirst();
  void moveLast();
  void moveNext();
  void movePrevious();

  // Field access by name, case-insensitive; 3265 for an unknown field, 3021 with no current
  // row. Values come back in the column's kind (Integer as Int16, Single as Single, Date/Time
  // as Date, Text and Memo as Text, Null where nothing is stored).
  Variant field(const std::string& name) const;
  // Converts to the column's type: Integer rounds halves to even (error 6 out of 16-bit
  // range), Single keeps single precision, a text longer than a Text(n) column is refused
  // with 3163, Date/Time keeps the day number exactly. Only between addNew/edit and update.
  void setField(const std::string& name, const Variant& value);

  // addNew starts a new row holding the fields' default values; edit starts changing the
  // current row (3021 without one); update stores it, cancelUpdate drops it. After update of
  // a new row the current row is where it was before addNew.
  void addNew();
  void edit();
  void update();
  void cancelUpdate();
  void deleteCurrent();

  void close();

  struct Impl;

 private:
  explicit Recordset(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  friend class Database;
};

// The rows of a SELECT, walked forward.
class Query {
 public:
  Query(Query&&) noexcept;
  Query& operator=(Query&&) noexcept;
  ~Query();

  // Moves to the next row; false after the last one.
  bool next();
  int columnCount() const;
  std::string columnName(int column) const;
  Variant value(int column) const;
  Variant value(const std::string& column) const;

  struct Impl;

 private:
  explicit Query(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  friend class Database;
};

// Care of a database file as a whole.

// Checks that a file is whole, with the file to itself: 3196 while another connection (of this
// process or another) has it open; connections this program left idle do not count. 3049 with
// the first fault found when the check fails, 3343 when it is not a database, 3024 when missing.
void repair(const std::string& path);
// Writes a compacted copy of a database into a new file. 3204 when the target exists; a
// compaction that fails leaves no target behind and throws the engine's error.
void compactInto(const std::string& source, const std::string& target);
// Closes the connections this program left idle on a file, before the file is replaced, renamed
// or removed, so none goes on reading the old file or keeps its device busy.
void closeIdleConnections(const std::string& path);
// How long a connection opened from now on waits for another writer's transaction to end: 5000
// ms unless a test sets it shorter. Gives the value it replaces.
int setBusyTimeoutMs(int ms);

// The engine keeps files beside a database while it changes it ("-journal", "-wal", "-shm"). They
// belong to the file at the path: left behind by a process that was killed, they would be played
// into whatever file next takes the name. So before a database file is removed or replaced they
// go first; every routine below that removes or replaces a file does that.
void removeSideFiles(const std::string& path);
// Removes a database file: the idle connections on it are closed, its side files removed, then
// the file itself.
void removeDatabaseFile(const std::string& path);
// Renames a finished file over a database file or another file kept whole (or onto a free name),
// the target's side files removed first, and makes the rename last. 3051 naming the target when
// it cannot be replaced.
void moveDatabaseFile(const std::string& from, const std::string& to);

// A database file held for one connection alone, as open(path, true) holds it, for care of the
// file as a whole: no other connection, of this process or another, opens the file until the hold
// ends, so the check, the compaction and the replacement of the file are one step for everyone
// else, and no save lands in a file that is about to stop being the database.
class ExclusiveUse {
 public:
  // 3024 when the file is missing, 3196 while another connection has it open (connections this
  // program left idle do not count), 3343 when it is no database.
  explicit ExclusiveUse(const std::string& path);
  ~ExclusiveUse();
  ExclusiveUse(const ExclusiveUse&) = delete;
  ExclusiveUse& operator=(const ExclusiveUse&) = delete;

  const std::string& path() const;
  // The check of repair(): 3049 with the first fault found.
  void check();
  // compactInto() of the held file.
  void compactInto(const std::string& target);
  // Puts the finished file in the held file's place (moveDatabaseFile); the hold then ends.
  void replaceWith(const std::string& file);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace db
