// Table-type record sets and queries.
//
// A record set keeps the rowids of its table in the order of the current index (key, then rowid,
// so rows of equal key stay in the order they were added), or in rowid order without an index.
// The list is taken again when the connection's change stamp moves (rows changed through SQL,
// another record set, another connection, a rollback); the record set's own inserts without an
// index and its edits that keep the key are folded in without taking it again. Every statement is
// prepared once per connection and reset after each use, so no lock outlives a call.

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/db/Database.h"
#include "platform/db/Internal.h"

namespace db {

using namespace detail;

// Holds one record set's state: the rowid list in the current order, the cursor over it, the
// AddNew/Edit buffer, one cached row and the statements taken from the connection's cache. Each
// move calls refresh first, which takes the list again when the connection's stamp moved. The
// record set's own changes go through ownStamp and ownChangeDone so that, where possible, the list
// is patched instead of taken again.
struct Recordset::Impl {
  std::shared_ptr<Conn> conn;
  std::string table;
  std::shared_ptr<TableMeta> meta;  // the table's structure as it was when opened
  // A reference into meta->cols, bound by the constructor after meta was moved in; it works only
  // because meta is declared above it, so the two must not swap places.
  const std::vector<Column>& cols;

  explicit Impl(std::shared_ptr<TableMeta> m) : meta(std::move(m)), cols(meta->cols) {}

  // Current index: its key columns; empty without one.
  std::string indexName;
  // Column numbers into cols, first key first; orderBy is the ORDER BY text reload uses, plain
  // "rowid" without an index.
  std::vector<int> keyCols;
  std::string orderBy;

  // posOf maps a rowid to its place in rows and is rebuilt by positionOf whenever posOfValid is
  // false; stamp is the connection's stamp when rows was taken, and stale forces the next refresh
  // to take it again.
  std::vector<int64_t> rows;
  std::unordered_map<int64_t, int64_t> posOf;  // built on demand
  bool posOfValid = false;
  Stamp stamp;
  bool stale = true;

  int64_t pos = -1;             // -1 before the first row, rows.size() after the last
  bool currentDeleted = false;  // the current row was deleted; pos holds the row after it
  // Set by seek and cleared by every moveTo.
  bool noMatch = false;

  enum class Mode { None, Add, Edit } mode = Mode::None;
  // Field values during AddNew or Edit; dirty marks the fields setField wrote, and only those are
  // written by an Edit's update.
  std::vector<Variant> buffer;
  std::vector<bool> dirty;

  // -1 means nothing is cached; otherwise rowCache holds the fields of that rowid.
  int64_t cachedRowid = -1;
  std::vector<Variant> rowCache;

  // Taken once from the connection's statement cache and never finalized here; setIndex drops
  // reloadStmt because its ORDER BY changes.
  sqlite3_stmt* insertStmt = nullptr;
  sqlite3_stmt* selectStmt = nullptr;
  sqlite3_stmt* reloadStmt = nullptr;  // for the current order
  bool closed = false;

  // Every public call goes through this, so a closed record set or connection raises before any
  // state is read or changed.
  Conn& c() {
    if (closed) raise(tv::err::ObjectNotSet, "The record set of '" + table + "' is closed.");
    conn->requireOpen();
    return *conn;
  }
  int64_t count() const { return static_cast<int64_t>(rows.size()); }
  bool hasCurrent() const { return pos >= 0 && pos < count() && !currentDeleted; }

  int column(std::string_view name) const {
    auto it = meta->byName.find(name);
    if (it == meta->byName.end())
      raise(tv::err::ItemNotFound, "Item not found in this collection: field '" +
                                       std::string(name) + "' of table '" + table + "'.");
    return it->second;
  }

  void requireCurrent() const {
    if (!hasCurrent())
      raise(tv::err::NoCurrentRecord, "No current record in table '" + table + "'.");
  }

  // Takes the list again and keeps the cursor on the same rowid. Example: rows 5,7,9 with pos 1 on
  // 7; 7 is deleted elsewhere, the new list is 5,9, pos becomes min(1,2)=1 with currentDeleted
  // set, so moveNext lands on 9. Had 9 at pos 2 gone instead, pos would be min(2,2)=2, the end,
  // with currentDeleted false.
  void reload() {
    Conn& cn = c();
    std::optional<int64_t> current;
    if (hasCurrent()) current = rows[pos];
    // Taken before rows is cleared, since count() changes below.
    const bool atEnd = pos >= count();
    const int64_t oldPos = pos;
    if (!reloadStmt)
      reloadStmt = cn.cached("SELECT rowid FROM " + quoteId(table) + " ORDER BY " + orderBy);
    sqlite3_stmt* s = reloadStmt;
    ResetGuard g(s);
    rows.clear();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) rows.push_back(sqlite3_column_int64(s, 0));
    if (rc != SQLITE_DONE) cn.fail(rc, "The table '" + table + "' could not be read");
    // Both the position map and the cached row describe the old list.
    posOfValid = false;
    cachedRowid = -1;
    if (current) {
      auto it = std::find(rows.begin(), rows.end(), *current);
      if (it != rows.end()) {
        pos = it - rows.begin();
      } else {
        // Gone meanwhile: no current row; moving on goes to the row that took its place.
        pos = std::min(oldPos, count());
        currentDeleted = pos < count();
      }
    } else if (atEnd && !currentDeleted) {
      pos = count();
    } else {
      pos = std::min(pos, count());
    }
    stamp = cn.stamp();
    stale = false;
  }

  void refresh() {
    // Cheap when nothing moved: only a stamp comparison.
    if (stale || !(c().stamp() == stamp)) reload();
  }

  // The map is built in one pass on the first lookup after the list changed; -1 means the rowid is
  // not in the list.
  int64_t positionOf(int64_t rowid) {
    if (!posOfValid) {
      posOf.clear();
      posOf.reserve(rows.size());
      for (int64_t i = 0; i < count(); ++i) posOf[rows[i]] = i;
      posOfValid = true;
    }
    auto it = posOf.find(rowid);
    return it == posOf.end() ? -1 : it->second;
  }

  // Every move ends a pending AddNew or Edit without writing it, and clears the deleted and
  // no-match flags.
  void moveTo(int64_t p) {
    mode = Mode::None;
    currentDeleted = false;
    noMatch = false;
    pos = p;
  }

  // Served from the cache while the cursor stays on the same rowid; SQLITE_DONE here means the row
  // vanished after the list was taken.
  const std::vector<Variant>& currentRow() {
    requireCurrent();
    const int64_t rowid = rows[pos];
    if (cachedRowid == rowid) return rowCache;
    Conn& cn = c();
    if (!selectStmt)
      selectStmt =
          cn.cached("SELECT " + meta->columnList + " FROM " + quoteId(table) + " WHERE rowid = ?1");
    ResetGuard g(selectStmt);
    sqlite3_bind_int64(selectStmt, 1, rowid);
    const int rc = sqlite3_step(selectStmt);
    if (rc == SQLITE_DONE)
      raise(tv::err::NoCurrentRecord,
            "No current record in table '" + table + "': it was deleted.");
    if (rc != SQLITE_ROW) cn.fail(rc, "The table '" + table + "' could not be read");
    rowCache.resize(cols.size());
    for (size_t i = 0; i < cols.size(); ++i)
      rowCache[i] =
          readColumn(selectStmt, static_cast<int>(i), cols[i].known ? &cols[i].def : nullptr);
    cachedRowid = rowid;
    return rowCache;
  }

  // After a change of our own: when nothing else changed since our list was taken, the list
  // stays valid and takes the new stamp.
  // Only this connection's own counters are compared here; a change from another connection
  // still shows in the data version at the next move.
  Stamp ownStamp() const {
    // Keeps the stamp's other parts and takes this connection's generation and total change count
    // as they are now.
    Stamp st = stamp;
    st.generation = conn->generation;
    st.changes = sqlite3_total_changes64(conn->db);
    return st;
  }
  // `before` is ownStamp taken just before the change; it equals stamp only when nothing changed
  // since the list was taken, and then the list, patched by the caller, takes the stamp after the
  // change. Any other case marks the list stale.
  void ownChangeDone(bool listStillValid, const Stamp& before) {
    if (!stale && listStillValid && before == stamp)
      stamp = ownStamp();
    else
      stale = true;
  }

  // One more than the column's largest value, or 1 in an empty table, where max gives NULL and
  // coalesce turns it into 0. Example: values 3 and 8 give 9.
  int64_t nextAutoNumber(int col) {
    Conn& cn = c();
    sqlite3_stmt* s = cn.cached("SELECT coalesce(max(" + quoteId(cols[col].def.name) +
                                "), 0) + 1 FROM " + quoteId(table));
    ResetGuard g(s);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) cn.fail(rc, "The table '" + table + "' could not be read");
    return sqlite3_column_int64(s, 0);
  }
};

Recordset::Recordset(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Recordset::~Recordset() = default;

// Opens in rowid order; reload runs with pos still -1, so the cursor is then put on the first row,
// or stays at -1 for an empty table.
std::unique_ptr<Recordset> Database::openTable(const std::string& table) {
  Conn& c = *impl_->conn;
  c.requireOpen();
  std::shared_ptr<TableMeta> meta = c.table(table);
  if (!meta) raise(tv::err::ObjectNotFound, "Could not find the table '" + table + "'.");
  auto impl = std::make_unique<Recordset::Impl>(std::move(meta));
  impl->conn = impl_->conn;
  impl->table = impl->meta->name;
  impl->orderBy = "rowid";
  impl->reload();
  impl->pos = impl->rows.empty() ? -1 : 0;
  return std::unique_ptr<Recordset>(new Recordset(std::move(impl)));
}

// Neither bof nor eof refreshes: they report on the list as last taken, and both are true once the
// record set is closed and its list cleared.
bool Recordset::bof() const {
  return impl_->rows.empty() || impl_->pos < 0;
}
bool Recordset::eof() const {
  return impl_->rows.empty() || impl_->pos >= impl_->count();
}

// Refreshes first, so the count takes in changes made through other routes.
int64_t Recordset::recordCount() const {
  impl_->refresh();
  return impl_->count();
}

void Recordset::setIndex(const std::string& index) {
  Impl& r = *impl_;
  Conn& c = r.c();
  if (index.empty()) {
    r.indexName.clear();
    r.keyCols.clear();
    r.orderBy = "rowid";
  } else {
    // The key columns of an index already looked up, while the table is as the record set
    // knows it.
    const std::shared_ptr<TableMeta> now = c.cachedTable(r.table);
    const IndexKey* key = nullptr;
    if (now && now == r.meta) {
      auto it = now->indexes.find(index);
      if (it != now->indexes.end()) key = &it->second;
    }
    IndexKey found;
    if (!key) {
      sqlite3_stmt* s = c.cached(
          "SELECT i.sqlname, i.name FROM \"~TvIndexes\" i JOIN sqlite_master m ON m.type = 'index' "
          "AND m.name = i.sqlname WHERE i.tbl = ?1 AND i.name = ?2");
      std::string sqlName, name;
      // Without the metadata table sqlName stays empty and the index is reported as not found.
      if (c.hasMeta()) {
        ResetGuard g(s);
        sqlite3_bind_text(s, 1, r.table.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, index.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) {
          sqlName = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
          // The stored name, not the argument, becomes indexName.
          name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        }
      }
      if (sqlName.empty())
        raise(tv::err::ItemNotFound, "Item not found in this collection: index '" + index +
                                         "' of table '" + r.table + "'.");
      std::vector<int> keys;
      {
        sqlite3_stmt* f = c.cached("SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
        ResetGuard g(f);
        sqlite3_bind_text(f, 1, sqlName.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(f) == SQLITE_ROW)
          keys.push_back(r.column(reinterpret_cast<const char*>(sqlite3_column_text(f, 0))));
      }
      found.name = name;
      found.keyCols = std::move(keys);
      // Kept in the shared table structure only when it is still current; emplace leaves an entry
      // of the same name in place. `now` and `found` both stay alive until key is read below.
      if (now && now == r.meta)
        key = &now->indexes.emplace(name, std::move(found)).first->second;
      else
        key = &found;
    }
    r.indexName = key->name;
    r.keyCols = key->keyCols;
    r.orderBy.clear();
    // Example: keys Name and City give the quoted Name COLLATE NOCASE, the quoted City COLLATE
    // NOCASE, then rowid.
    for (int k : r.keyCols) r.orderBy += quoteId(r.cols[k].def.name) + " COLLATE NOCASE, ";
    r.orderBy += "rowid";
  }
  r.reloadStmt = nullptr;
  r.stale = true;
  // With pos at -1, reload does not try to keep the old current row; the cursor then goes to the
  // first row in the new order.
  r.pos = -1;
  r.reload();
  r.moveTo(r.rows.empty() ? -1 : 0);
}

// Compares only the first key column, with "=" or ">=", and lands on the first matching row in
// index order. The cursor is first put past the end with noMatch set, so every way out without a
// match leaves it at EOF with noMatch true.
void Recordset::seek(const std::string& comparison, const Variant& key) {
  Impl& r = *impl_;
  Conn& c = r.c();
  if (r.keyCols.empty())
    raise(kNoCurrentIndex,
          "Operation is not supported without a current index on table '" + r.table + "'.");
  if (comparison != "=" && comparison != ">=")
    raise(kInvalidArgument, "Invalid comparison '" + comparison + "' for a seek.");
  r.refresh();
  r.moveTo(r.count());
  r.noMatch = true;
  const Column& k = r.cols[r.keyCols[0]];
  Variant stored;
  try {
    // With a known column the key is converted as the column would store it, so it compares like
    // the stored values.
    stored = k.known ? toStored(k.def, key) : key;
  } catch (const tv::AppError&) {
    return;  // no stored key can equal a value the column cannot hold
  }
  if (stored.isNull()) return;
  sqlite3_stmt* s =
      c.cached("SELECT rowid FROM " + quoteId(r.table) + " WHERE " + quoteId(k.def.name) +
               " COLLATE NOCASE " + comparison + " ?1 ORDER BY " + r.orderBy + " LIMIT 1");
  ResetGuard g(s);
  bindValue(c, s, 1, stored);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return;
  if (rc != SQLITE_ROW) c.fail(rc, "The table '" + r.table + "' could not be searched");
  // A rowid missing from the list (the list lags the table) counts as no match.
  const int64_t p = r.positionOf(sqlite3_column_int64(s, 0));
  if (p < 0) return;
  r.moveTo(p);
}

bool Recordset::noMatch() const {
  return impl_->noMatch;
}

void Recordset::moveFirst() {
  Impl& r = *impl_;
  r.refresh();
  if (r.rows.empty())
    raise(tv::err::NoCurrentRecord, "No current record in table '" + r.table + "'.");
  r.moveTo(0);
}

void Recordset::moveLast() {
  Impl& r = *impl_;
  r.refresh();
  if (r.rows.empty())
    raise(tv::err::NoCurrentRecord, "No current record in table '" + r.table + "'.");
  r.moveTo(r.count() - 1);
}

// After a delete, pos already holds the following row, so the cursor stays put. Example: rows
// 5,7,9, 7 deleted at pos 1 leaves 5,9 with pos 1, and moveNext gives 9. From before the first row
// pos -1 becomes 0.
void Recordset::moveNext() {
  Impl& r = *impl_;
  r.refresh();
  if (r.rows.empty() || r.pos >= r.count())
    raise(tv::err::NoCurrentRecord, "No current record in table '" + r.table + "'.");
  r.moveTo(r.currentDeleted ? r.pos : r.pos + 1);
}

void Recordset::movePrevious() {
  Impl& r = *impl_;
  r.refresh();
  // Only a cursor already before the first row raises; from the first row it moves to -1, before
  // the first row. After a delete, pos - 1 is the row before the one deleted.
  if (r.pos < 0 || r.rows.empty())
    raise(tv::err::NoCurrentRecord, "No current record in table '" + r.table + "'.");
  r.moveTo(r.pos - 1);
}

Variant Recordset::field(const std::string& name) const {
  Impl& r = *impl_;
  r.c();
  const int col = r.column(name);
  // During AddNew or Edit the buffer is read, so unsaved values show.
  if (r.mode != Impl::Mode::None) return r.buffer[col];
  return r.currentRow()[col];
}

void Recordset::setField(const std::string& name, const Variant& value) {
  Impl& r = *impl_;
  r.c();
  const int col = r.column(name);
  if (r.mode == Impl::Mode::None)
    raise(kUpdateWithoutEdit, "Update without AddNew or Edit (field '" + name + "').");
  const Column& column = r.cols[col];
  // The value is converted here, so a value the column cannot hold raises at setField rather than
  // at update.
  r.buffer[col] = column.known ? toStored(column.def, value) : value;
  r.dirty[col] = true;
}

void Recordset::addNew() {
  Impl& r = *impl_;
  r.c();
  r.buffer.resize(r.cols.size());
  // Needs no current row and leaves the cursor where it is.
  for (size_t i = 0; i < r.cols.size(); ++i) r.buffer[i] = r.cols[i].storedDefault;
  r.dirty.assign(r.cols.size(), false);
  r.mode = Impl::Mode::Add;
}

void Recordset::edit() {
  Impl& r = *impl_;
  r.c();
  // Ended first, so if currentRow raises, no earlier AddNew or Edit stays pending.
  r.mode = Impl::Mode::None;
  r.buffer = r.currentRow();
  r.dirty.assign(r.cols.size(), false);
  r.mode = Impl::Mode::Edit;
}

void Recordset::update() {
  Impl& r = *impl_;
  Conn& c = r.c();
  if (r.mode == Impl::Mode::None) raise(kUpdateWithoutEdit, "Update without AddNew or Edit.");
  // Taken before anything is written, including the auto numbers, for ownChangeDone.
  const Stamp before = r.ownStamp();
  if (r.mode == Impl::Mode::Add) {
    for (size_t i = 0; i < r.cols.size(); ++i)
      if ((r.cols[i].def.attributes & kAutoIncrement) && r.buffer[i].isNull())
        r.buffer[i] = Variant(static_cast<double>(r.nextAutoNumber(static_cast<int>(i))));
    if (!r.insertStmt) {
      std::string marks;
      // One mark per column in columnList order: three columns give "?1, ?2, ?3".
      for (size_t i = 0; i < r.cols.size(); ++i) marks += (i ? ", ?" : "?") + std::to_string(i + 1);
      r.insertStmt = c.cached("INSERT INTO " + quoteId(r.table) + " (" + r.meta->columnList +
                              ") VALUES (" + marks + ")");
    }
    {
      ResetGuard g(r.insertStmt);
      for (size_t i = 0; i < r.cols.size(); ++i)
        bindValue(c, r.insertStmt, static_cast<int>(i + 1), r.buffer[i]);
      const int rc = sqlite3_step(r.insertStmt);
      if (rc != SQLITE_DONE) c.fail(rc, "The row could not be added to '" + r.table + "'");
    }
    const int64_t rowid = sqlite3_last_insert_rowid(c.db);
    r.mode = Impl::Mode::None;
    // Without an index a new row goes last; with one its place is found when the list is
    // taken again.
    bool valid = r.keyCols.empty() && (r.rows.empty() || rowid > r.rows.back());
    if (valid && before == r.stamp && !r.stale) {
      const bool atEnd = r.pos >= r.count();
      r.rows.push_back(rowid);
      if (r.posOfValid) r.posOf[rowid] = r.count() - 1;
      // A cursor past the end stays past the new end.
      if (atEnd && !r.currentDeleted) r.pos = r.count();
    } else {
      valid = false;
    }
    r.ownChangeDone(valid, before);
    return;
  }
  // Edit: write only the fields that were set.
  r.requireCurrent();
  std::string sets;
  std::vector<int> changed;
  bool keyChanged = false;
  for (size_t i = 0; i < r.cols.size(); ++i) {
    if (!r.dirty[i]) continue;
    changed.push_back(static_cast<int>(i));
    // Marks are numbered by changed field, and the rowid takes the mark after them. Example:
    // fields 0 and 2 set give first = ?1, third = ?2 and WHERE rowid = ?3.
    sets += (sets.empty() ? "" : ", ") + quoteId(r.cols[i].def.name) + " = ?" +
            std::to_string(changed.size());
    if (std::find(r.keyCols.begin(), r.keyCols.end(), static_cast<int>(i)) != r.keyCols.end())
      keyChanged = true;
  }
  r.mode = Impl::Mode::None;
  // An Edit with no field set ends without writing.
  if (changed.empty()) return;
  sqlite3_stmt* s = c.cached("UPDATE " + quoteId(r.table) + " SET " + sets + " WHERE rowid = ?" +
                             std::to_string(changed.size() + 1));
  {
    ResetGuard g(s);
    for (size_t i = 0; i < changed.size(); ++i)
      bindValue(c, s, static_cast<int>(i + 1), r.buffer[changed[i]]);
    sqlite3_bind_int64(s, static_cast<int>(changed.size() + 1), r.rows[r.pos]);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) c.fail(rc, "The row of '" + r.table + "' could not be updated");
  }
  r.cachedRowid = -1;
  // A changed key can move the row in the index order, so the list is then taken again.
  r.ownChangeDone(!keyChanged, before);
}

void Recordset::cancelUpdate() {
  impl_->c();
  impl_->mode = Impl::Mode::None;
}

// Any pending AddNew or Edit ends first. The deleted row is taken out of the list by hand, so pos
// then points at the row after it; deleting the last row leaves pos at the end with currentDeleted
// false.
void Recordset::deleteCurrent() {
  Impl& r = *impl_;
  Conn& c = r.c();
  r.mode = Impl::Mode::None;
  r.requireCurrent();
  const Stamp before = r.ownStamp();
  sqlite3_stmt* s = c.cached("DELETE FROM " + quoteId(r.table) + " WHERE rowid = ?1");
  {
    ResetGuard g(s);
    sqlite3_bind_int64(s, 1, r.rows[r.pos]);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) c.fail(rc, "The row of '" + r.table + "' could not be deleted");
  }
  r.rows.erase(r.rows.begin() + r.pos);
  r.posOfValid = false;
  r.cachedRowid = -1;
  r.currentDeleted = r.pos < r.count();
  r.ownChangeDone(true, before);
}

void Recordset::close() {
  // Later calls raise through c().
  impl_->closed = true;
  impl_->rows.clear();
  impl_->posOf.clear();
}

// Queries.

struct Query::Impl {
  std::shared_ptr<Conn> conn;
  // The statement is owned by this query and finalized by the destructor only while the connection
  // is open; onRow tells whether the last step gave a row, and done is set by the first step that
  // did not.
  sqlite3_stmt* stmt = nullptr;
  bool onRow = false;
  bool done = false;
  // Column names and types, as filled in by prepareOwned.
  std::shared_ptr<const QueryShape> shape;

  ~Impl() {
    if (conn && conn->isOpen() && stmt) conn->finalizeOwned(stmt);
  }
  void requireOpen() const { conn->requireOpen(); }
};

Query::Query(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Query::Query(Query&&) noexcept = default;
Query& Query::operator=(Query&&) noexcept = default;
Query::~Query() = default;

Query Database::query(const std::string& sql, const std::vector<Variant>& params) {
  Conn& c = *impl_->conn;
  auto impl = std::make_unique<Query::Impl>();
  impl->conn = impl_->conn;
  // Once impl holds the statement, a raise below still finalizes it through ~Impl.
  impl->stmt = c.prepareOwned(sql, impl->shape);
  const int expected = sqlite3_bind_parameter_count(impl->stmt);
  // The count must match exactly; too many values raise kTooFewParameters too.
  if (expected != static_cast<int>(params.size()))
    raise(kTooFewParameters, "The statement expects " + std::to_string(expected) + " values, " +
                                 std::to_string(params.size()) + " were given.");
  for (size_t i = 0; i < params.size(); ++i)
    bindValue(c, impl->stmt, static_cast<int>(i + 1), params[i]);
  return Query(std::move(impl));
}

// Nothing runs until the first next. The statement is reset before a failure is reported, so the
// read lock goes either way; after the end it returns false without stepping again.
bool Query::next() {
  Impl& q = *impl_;
  q.requireOpen();
  if (q.done) return false;
  const int rc = sqlite3_step(q.stmt);
  if (rc == SQLITE_ROW) {
    q.onRow = true;
    return true;
  }
  q.onRow = false;
  q.done = true;
  sqlite3_reset(q.stmt);  // releases the read lock at once
  if (rc != SQLITE_DONE) q.conn->fail(rc, "The query failed");
  return false;
}

int Query::columnCount() const {
  // Read from the shape, so it works before the first next.
  return static_cast<int>(impl_->shape->names.size());
}

std::string Query::columnName(int column) const {
  if (column < 0 || column >= columnCount())
    raise(tv::err::ItemNotFound,
          "Item not found in this collection: column " + std::to_string(column) + ".");
  return impl_->shape->names[column];
}

Variant Query::value(int column) const {
  Impl& q = *impl_;
  q.requireOpen();
  if (column < 0 || column >= columnCount())
    raise(tv::err::ItemNotFound,
          "Item not found in this collection: column " + std::to_string(column) + ".");
  if (!q.onRow) raise(tv::err::NoCurrentRecord, "No current record.");
  // Passes the column's type when the shape knows it.
  return readColumn(q.stmt, column, q.shape->typed[column] ? &q.shape->types[column] : nullptr);
}

Variant Query::value(const std::string& column) const {
  // The first column with a matching name wins when names repeat.
  for (int i = 0; i < columnCount(); ++i)
    if (sameName(impl_->shape->names[i], column)) return value(i);
  raise(tv::err::ItemNotFound, "Item not found in this collection: column '" + column + "'.");
}

}  // namespace db
