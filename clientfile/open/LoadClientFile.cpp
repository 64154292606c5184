#include "clientfile/open/LoadClientFile.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "core/record/Reset.h"
#include "core/schema/Schema.h"
#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "core/value/Names.h"

namespace clientfile {
namespace {

using record::ClientRecord;
using record::MemberId;
using record::MemberInfo;
using record::ValueType;
using tv::Variant;

// ---- What is read where, worked out once from the schema and the member mapping -----------

// A field of the Data or PersDetails row and the member it fills.
struct FieldRead {
  std::string field;
  MemberId member;
  ValueType type;
  bool dateField;  // a Date/Time column: a stored Null is a missing date
};

struct ListRead {
  std::string table;
  std::string list;
  MemberId flag;
  std::vector<std::string> columns;  // in the list's column order
};

struct PolicyRead {
  std::string column;
  std::string list;
  Variant noValue;  // what an unread element holds; Empty: the cleared value (0 or "")
};

struct Plan {
  std::vector<FieldRead> data;
  std::vector<FieldRead> persDetails;
  std::vector<ListRead> lists;
  std::vector<PolicyRead> policies;
};

Plan makePlan() {
  Plan plan;
  const schema::Table& data = *schema::clientTable("Data");
  const schema::Table& pers = *schema::clientTable("PersDetails");

  // A member that both rows hold (DCLNO, Name, IDNumber) is taken from the Data row, but the
  // birth date, which only the PersDetails row keeps up to date for the client file list.
  const auto fromPersDetails = [](const MemberInfo& m) {
    return tv::sameName(m.name, "BirthDate");
  };

  for (const schema::Field& f : data.fields) {
    const MemberInfo* m = record::memberForField(data.name, f.name);
    if (!m || fromPersDetails(*m)) continue;
    plan.data.push_back(
        {f.name, record::memberId(m->name), m->type, f.type == db::FieldType::DateTime});
  }
  for (const schema::Field& f : pers.fields) {
    const MemberInfo* m = record::memberForField(pers.name, f.name);
    if (!m) continue;
    bool inData = false;
    for (const schema::Field& d : data.fields)
      if (record::memberForField(data.name, d.name) == m) inData = true;
    if (inData && !fromPersDetails(*m)) continue;
    plan.persDetails.push_back(
        {f.name, record::memberId(m->name), m->type, f.type == db::FieldType::DateTime});
  }

  for (const schema::Table* t : schema::listTables()) {
    const MemberInfo* list = record::listForTable(t->name);
    if (!list) continue;  // a table without a list in the record is never read
    plan.lists.push_back({t->name, list->name, record::memberId(record::listFlagName(list->name)),
                          record::listColumns(list->name)});
  }

  const schema::Table& pols = *schema::clientTable("PolsInvests");
  for (const schema::Field& f : pols.fields) {
    const MemberInfo* m = record::memberForField(pols.name, f.name);
    if (!m) continue;
    // A list with a no-value of its own (the inception date's emptied date box) keeps it where
    // nothing is read.
    plan.policies.push_back({f.name, m->name, m->resetValue});
  }
  return plan;
}

const Plan& plan() {
  static const Plan p = makePlan();
  return p;
}

// ---- One client's rows of one table, in the order they were added ---------------------------

class ClientRows {
 public:
  // Table names are the schema's own; the client number is bound. The client-number indexes
  // compare without regard to case, so the comparison names that collation to use them.
  ClientRows(db::Database& database, const std::string& table, double clientNumber)
      : query_(database.query(
            "SELECT * FROM \"" + table + "\" WHERE \"DCLNO\" = ?1 COLLATE NOCASE ORDER BY rowid",
            {Variant(clientNumber)})) {
    for (int i = 0; i < query_.columnCount(); ++i)
      columns_.emplace(tv::lowerName(query_.columnName(i)), i);
  }

  bool next() { return query_.next(); }
  // The column of that name; -1 when the table lacks the field.
  int column(std::string_view name) const {
    auto it = columns_.find(tv::lowerName(name));
    return it == columns_.end() ? -1 : it->second;
  }
  Variant value(int column) const { return query_.value(column); }

 private:
  db::Query query_;
  std::unordered_map<std::string, int> columns_;
};

// One field into its member, converted to the member's kind. An empty field, a value out of the
// member's range or a missing field leaves the member as the reset gave it.
void readFields(const ClientRows& rows, const std::vector<FieldRead>& fields, ClientRecord& rec) {
  for (const FieldRead& f : fields) {
    const int column = rows.column(f.field);
    if (column < 0) continue;
    const Variant value = rows.value(column);
    if (value.isNull()) {
      // A member of no fixed kind takes an empty value; an empty date is a missing date
      // wherever it is shown or printed.
      if (f.type == ValueType::Variant)
        rec.set(f.member, f.dateField ? Variant::date(tv::kNoDate) : Variant());
      continue;
    }
    try {
      rec.set(f.member, value);
    } catch (const tv::AppError&) {
      // Out of the member's range: it keeps its reset value.
    }
  }
}

// A whole-number MaxNum, or nothing when it is empty or not a number.
std::optional<double> maxNumOf(const ClientRows& rows) {
  const int column = rows.column("MaxNum");
  if (column < 0) return std::nullopt;
  const Variant value = rows.value(column);
  if (!value.isNumeric()) return std::nullopt;
  const double n = tv::roundHalfEven(value.toDouble());
  if (!std::isfinite(n)) return std::nullopt;
  return n;
}

// The client's list rows, from the first one (current). MaxNum of the first row gives the list's
// last row index; rows the table does not hold stay empty. A MaxNum beyond any list the record
// can address (over 32767) is not trusted to size the list: the rows found make it. An empty or
// negative MaxNum leaves the list as the reset made it.
void readList(ClientRows& rows, const ListRead& l, record::ItemList& list) {
  const std::optional<double> maxNum = maxNumOf(rows);
  if (!maxNum || *maxNum < 0) return;
  const bool sized = *maxNum <= 32767;
  const size_t wanted = sized ? static_cast<size_t>(*maxNum) + 1 : SIZE_MAX;

  std::vector<int> columns;
  for (const std::string& c : l.columns) columns.push_back(rows.column(c));

  std::vector<std::vector<Variant>> found;
  do {
    std::vector<Variant> cells(columns.size());
    for (size_t c = 0; c < columns.size(); ++c)
      if (columns[c] >= 0) cells[c] = rows.value(columns[c]);  // a Null stays a Null cell
    found.push_back(std::move(cells));
  } while (found.size() < wanted && rows.next());

  const int C = static_cast<int>(columns.size());
  list.redim(C, static_cast<int>(sized ? wanted : found.size()));
  for (size_t r = 0; r < found.size(); ++r)
    for (int c = 0; c < C; ++c) list.at(c, static_cast<int>(r)) = std::move(found[r][c]);
}

// The client's policy rows, from the first one (current), as records 1, 2, ...
void readPolicies(ClientRows& rows, ClientRecord& rec) {
  int count = 1;
  const int maxColumn = rows.column("MaxNum");
  if (maxColumn >= 0) {
    try {
      count = ClientRecord::convert(ValueType::Int16, rows.value(maxColumn)).toInt16();
    } catch (const tv::AppError&) {
      count = 1;  // unreadable: the one record of the reset
    }
  }
  if (count < 1) count = 1;  // a stored 0 (or less) still holds the first record
  rec.set("PolInvCount", static_cast<int16_t>(count));
  rec.resizePolicyLists(count, false);
  // A record the table leaves unfilled (an empty column, a column it lacks, a row it does not
  // hold) keeps the no-value of a list that has one: an inception date never shows as 30/12/1899.
  for (const PolicyRead& p : plan().policies)
    if (!p.noValue.isEmpty())
      for (int i = 1; i <= count; ++i) rec.setPolicy(p.list, i, p.noValue);

  std::vector<int> columns;
  for (const PolicyRead& p : plan().policies) columns.push_back(rows.column(p.column));

  for (int i = 1; i <= count; ++i) {
    if (i > 1 && !rows.next()) break;  // fewer rows stored: the other records stay empty
    for (size_t k = 0; k < columns.size(); ++k) {
      if (columns[k] < 0) continue;
      const PolicyRead& p = plan().policies[k];
      const Variant value = rows.value(columns[k]);
      if (value.isNull()) continue;
      try {
        rec.setPolicy(p.list, i, value);
      } catch (const tv::AppError&) {
        // Out of the element's range: it stays the empty text or 0.
      }
    }
  }
}

// Runs one table's step; a table that cannot be opened or searched ends the load.
std::optional<LoadFailure> step(const std::string& table, const std::function<void()>& read) {
  try {
    read();
  } catch (const tv::AppError& e) {
    return LoadFailure{table, e.number(), e.description()};
  }
  return std::nullopt;
}

}  // namespace

std::optional<LoadFailure> ReadClientFile(db::Database& database, double clientNumber,
                                          record::ClientRecord& rec) {
  const Plan& p = plan();
  bool found = false;
  if (auto failure = step("Data", [&] {
        ClientRows rows(database, "Data", clientNumber);
        found = rows.next();
        if (found) readFields(rows, p.data, rec);
      }))
    return failure;
  if (!found)
    return LoadFailure{"Data", tv::err::NoCurrentRecord,
                       "It holds no row for client number " + Variant(clientNumber).toText() + "."};

  // Found by the number just read; a client without the row opens with empty details.
  if (auto failure = step("PersDetails", [&] {
        ClientRows rows(database, "PersDetails", rec.num("DCLNO"));
        if (rows.next()) readFields(rows, p.persDetails, rec);
      }))
    return failure;

  for (const ListRead& l : p.lists) {
    const Variant flag = rec.get(l.flag);
    if (!flag.isNumeric() || flag.toDouble() != 1) continue;
    if (auto failure = step(l.table, [&] {
          ClientRows rows(database, l.table, clientNumber);
          if (rows.next()) readList(rows, l, rec.list(l.list));
        }))
      return failure;
  }

  return step("PolsInvests", [&] {
    ClientRows rows(database, "PolsInvests", clientNumber);
    if (rows.next()) readPolicies(rows, rec);
  });
}

std::optional<LoadFailure> LoadClientFile(double clientNumber, record::ClientRecord& current) {
  record::ClientRecord fresh = current;
  try {
    record::ResetClientVariables(fresh);
  } catch (const tv::AppError& e) {
    return LoadFailure{"", e.number(), e.description()};
  }

  std::unique_ptr<db::Database> database;
  try {
    database = db::Database::open(fresh.text("DataDbPath"));
  } catch (const tv::AppError& e) {
    return LoadFailure{"", e.number(), e.description()};
  }
  std::optional<LoadFailure> failure = ReadClientFile(*database, clientNumber, fresh);
  try {
    database->close();
  } catch (const tv::AppError&) {
    // Everything was read; a failing close loses nothing.
  }
  if (failure) return failure;

  fresh.set("DataChanged", int16_t{0});
  fresh.set("ClientOpen", int16_t{1});
  fresh.set("PolInvIndex", int16_t{1});
  fresh.set("PolInvShown", int16_t{1});
  current = std::move(fresh);
  return std::nullopt;
}

std::string loadFailureText(const LoadFailure& failure) {
  std::string text = "The client file could not be opened";
  if (!failure.table.empty())
    text += ": the table \"" + failure.table + "\" of the client database could not be read";
  text += ".";
  if (!failure.description.empty()) text += "\n" + failure.description;
  return text;
}

}  // namespace clientfile
