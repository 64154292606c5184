#include "clientfile/Save.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/record/Reset.h"
#include "core/schema/Schema.h"
#include "core/value/AppError.h"
#include "core/value/FaultPoint.h"
#include "core/value/Names.h"
#include "platform/db/Database.h"
#include "platform/services/Services.h"

namespace clientfile {
namespace {

using record::ClientRecord;
using record::MemberId;
using tv::Variant;

constexpr const char* kFailTitle = "Save Failed !";

// How one field of the Data or PersDetails row gets its value.
struct FieldPlan {
  std::string name;
  db::FieldType type = db::FieldType::Double;
  int size = 0;
  MemberId member;     // index -1: no member
  Variant constant;    // written when there is no member; Empty: the field is not written
  bool isKey = false;  // DCLNO: written only on an added row
  bool isBirthDate = false;
  bool emptiedToNoDate = false;  // a date passed on as held: -693959 is stored as "no date"
};

// Fields without a member that are written all the same, always as zero.
struct ZeroedField {
  const char* name;
  Variant value;
};
const ZeroedField kZeroedFields[] = {{"TotPremPaid", Variant(0.0)}, {"RRR", Variant(0.0f)}};

std::vector<FieldPlan> planFor(const char* table) {
  std::vector<FieldPlan> plan;
  for (const schema::Field& f : schema::clientTable(table)->fields) {
    FieldPlan p;
    p.name = f.name;
    p.type = f.type;
    p.size = f.size;
    p.isKey = tv::sameName(f.name, "DCLNO");
    if (const record::MemberInfo* m = record::memberForField(table, f.name)) {
      p.member = record::memberId(m->name);
      p.isBirthDate = tv::sameName(f.name, "BirthDate");
      p.emptiedToNoDate = f.type == db::FieldType::DateTime &&
                          m->type == record::ValueType::Variant && !p.isBirthDate;
    } else {
      for (const ZeroedField& z : kZeroedFields)
        if (tv::sameName(z.name, f.name)) p.constant = z.value;
    }
    plan.push_back(std::move(p));
  }
  return plan;
}

struct Plans {
  std::vector<FieldPlan> data = planFor("Data");
  std::vector<FieldPlan> persDetails = planFor("PersDetails");

  // The itemised lists in the order they are written, with their flags and columns.
  struct List {
    std::string table, list, flag;
    std::vector<std::string> columns;
    std::vector<int> textSizes;  // per column: the Text size, 0 for other types
  };
  std::vector<List> lists;
  std::vector<std::string> deleteStatements;  // the 35 list tables, then PolsInvests

  struct Policy {
    std::string column;
    int textSize;
  };
  std::vector<Policy> policies;

  Plans() {
    // The client-number indexes compare without regard to case; a comparison in any other
    // collation cannot use them and reads every row of the table.
    for (const schema::Table* t : schema::listTables()) {
      deleteStatements.push_back("DELETE FROM " + t->name + " WHERE DCLNO = ? COLLATE NOCASE");
      const record::MemberInfo* m = record::listForTable(t->name);
      if (!m) continue;  // DTHInvestments and DISAInvestments: no list, only the removal
      List l{t->name, m->name, record::listFlagName(m->name), record::listColumns(m->name), {}};
      for (const std::string& c : l.columns) {
        const schema::Field* f = t->field(c);
        l.textSizes.push_back(f->type == db::FieldType::Text ? f->size : 0);
      }
      lists.push_back(std::move(l));
    }
    deleteStatements.push_back("DELETE FROM PolsInvests WHERE DCLNO = ? COLLATE NOCASE");
    const schema::Table* pol = schema::clientTable("PolsInvests");
    for (const std::string& c : record::policyListNames()) {
      const schema::Field* f = pol->field(c);
      policies.push_back({c, f->type == db::FieldType::Text ? f->size : 0});
    }
  }
};

const Plans& plans() {
  static const Plans p;
  return p;
}

bool isOne(const Variant& v) {
  return v.isNumeric() && v.toDouble() == 1;
}

bool holds(const Variant& v, double day) {
  return v.isNumeric() && v.toDouble() == day;
}

// Characters, not bytes, as the database counts them.
size_t characterCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A text longer than its field: the save is refused before anything is written.
class TextTooLong : public std::runtime_error {
 public:
  TextTooLong(const std::string& where, size_t length, int size)
      : std::runtime_error("The text of " + where + " is " + std::to_string(length) +
                           " characters long, but its field holds at " + "most " +
                           std::to_string(size) + " characters.") {}
};

void checkLength(const Variant& v, int size, const std::string& where) {
  if (size <= 0 || v.isEmpty() || v.isNull()) return;
  const size_t n = characterCount(v.toText());
  if (n > static_cast<size_t>(size)) throw TextTooLong(where, n, size);
}

// The value of a Data or PersDetails field; birthDate is what the BirthDate fields receive.
Variant valueFor(const ClientRecord& rec, const FieldPlan& p, const Variant& birthDate) {
  if (p.member.index < 0) return p.constant;
  if (p.isBirthDate) return birthDate;
  Variant v = rec.get(p.member);
  if (p.emptiedToNoDate && holds(v, kEmptiedDate)) return Variant(int32_t{-36522});
  return v;
}

void checkLengths(const ClientRecord& rec, const Variant& birthDate) {
  const Plans& all = plans();
  for (auto [table, plan] : {std::pair{"Data", &all.data}, {"PersDetails", &all.persDetails}})
    for (const FieldPlan& p : *plan)
      if (p.type == db::FieldType::Text && p.member.index >= 0)
        checkLength(valueFor(rec, p, birthDate), p.size, p.name + " (" + table + ")");

  for (const Plans::List& l : all.lists) {
    if (!isOne(rec.get(l.flag))) continue;
    const record::ItemList& items = rec.list(l.list);
    if (items.columns() < static_cast<int>(l.columns.size())) continue;
    for (int r = 0; r < items.rows(); ++r)
      for (size_t k = 0; k < l.columns.size(); ++k)
        if (l.textSizes[k] > 0)
          checkLength(items.at(static_cast<int>(k), r), l.textSizes[k],
                      l.columns[k] + " (row " + std::to_string(r + 1) + " of " + l.table + ")");
  }

  const int count = rec.get("PolInvCount").toInt16();
  for (int i = 1; i <= count && i <= rec.policyUpper(); ++i)
    for (const Plans::Policy& p : all.policies)
      if (p.textSize > 0)
        checkLength(rec.policy(p.column, i), p.textSize,
                    p.column + " (policy " + std::to_string(i) + ")");
}

void writeFields(db::Recordset& rs, const ClientRecord& rec, const std::vector<FieldPlan>& plan,
                 const Variant& birthDate) {
  for (const FieldPlan& p : plan) {
    if (p.isKey) continue;
    if (p.member.index < 0 && p.constant.isEmpty()) continue;
    rs.setField(p.name, valueFor(rec, p, birthDate));
  }
}

struct Numbering {
  double number = 0;
  bool existing = false;
};

// Finds the stored client in Data or numbers a new one, and writes the Data row.
Numbering writeDataRow(db::Database& database, const ClientRecord& rec, const Variant& birthDate) {
  auto data = database.openTable("Data");
  Numbering n;
  auto addNumbered = [&] {
    double highest = 0;
    if (!data->noRows()) {
      data->setIndex("DCLNOIndex");
      data->moveLast();
      highest = data->field("DCLNO").toDouble();
    }
    n.number = highest + 1;
    data->addNew();
    data->setField("DCLNO", n.number);
  };
  if (isOne(rec.get("ClientOpen"))) {
    n.existing = true;
    if (data->noRows()) {
      n.number = 1;
      data->addNew();
      data->setField("DCLNO", n.number);
    } else {
      data->setIndex("DCLNOIndex");
      data->seek("=", rec.get("DCLNO"));
      if (data->noMatch()) {
        addNumbered();  // the stored row went away while the client was open
      } else {
        n.number = rec.num("DCLNO");
        data->edit();
      }
    }
  } else {
    addNumbered();
  }
  writeFields(*data, rec, plans().data, birthDate);
  data->update();
  data->close();
  return n;
}

void writePersDetailsRow(db::Database& database, const ClientRecord& rec, const Numbering& n,
                         const Variant& birthDate) {
  auto pers = database.openTable("PersDetails");
  bool found = false;
  if (n.existing && !pers->noRows()) {
    pers->setIndex("DCLNOIndex");
    pers->seek("=", n.number);
    found = !pers->noMatch();
  }
  if (found) {
    pers->edit();
  } else {
    pers->addNew();
    pers->setField("DCLNO", n.number);
  }
  writeFields(*pers, rec, plans().persDetails, birthDate);
  pers->update();
  pers->close();
}

void removeOldRows(db::Database& database, const Variant& clientNumber) {
  for (const std::string& sql : plans().deleteStatements) database.execute(sql, {clientNumber});
}

void writeLists(db::Database& database, const ClientRecord& rec, double number) {
  for (const Plans::List& l : plans().lists) {
    if (!isOne(rec.get(l.flag))) continue;
    const record::ItemList& items = rec.list(l.list);
    // A list flagged while it still has the one cell of the reset (its rows were not found when
    // the client was opened) is left unwritten, so it opens again exactly as it was.
    if (items.columns() < static_cast<int>(l.columns.size())) continue;
    const int upper = items.rows() - 1;
    if (upper > INT16_MAX)
      throw tv::AppError(tv::err::Overflow, "The list " + l.table + " has more than 32768 rows.");
    const Variant maxNum(static_cast<int16_t>(upper));
    auto rs = database.openTable(l.table);
    for (int r = 0; r <= upper; ++r) {
      rs->addNew();
      rs->setField("DCLNO", number);
      rs->setField("MaxNum", maxNum);
      for (size_t k = 0; k < l.columns.size(); ++k)
        rs->setField(l.columns[k], items.at(static_cast<int>(k), r));
      rs->update();
    }
    rs->close();
  }
}

void writePolicies(db::Database& database, const ClientRecord& rec, double number) {
  const Variant count(rec.get("PolInvCount").toInt16());
  auto rs = database.openTable("PolsInvests");
  for (int i = 1; i <= count.toInt16(); ++i) {
    rs->addNew();
    rs->setField("DCLNO", number);
    rs->setField("MaxNum", count);
    for (const Plans::Policy& p : plans().policies) rs->setField(p.column, rec.policy(p.column, i));
    rs->update();
  }
  rs->close();
}

void reportFailure(const std::string& cause) {
  svc::services().msgBox("The client file could not be saved.\n\n" + cause +
                             "\n\nNothing was written and the changes are still unsaved.",
                         svc::style::Critical, kFailTitle);
}

}  // namespace

SaveResult Save(ClientRecord& rec, const std::string& dataDbPath, const SaveHooks& hooks) {
  record::SetDataChanged(rec);
  if (isOne(rec.get("ClientOpen")) && !isOne(rec.get("DataChanged"))) return SaveResult::UpToDate;

  // An emptied birth date is stored as "no date", and the record takes that value too once the
  // save has gone through.
  const Variant heldBirthDate = rec.get("BirthDate");
  const bool birthDateEmptied =
      holds(heldBirthDate, kEmptiedDate) || holds(heldBirthDate, kEmptiedDate - 1);
  const Variant birthDate = birthDateEmptied ? Variant(int32_t{-36522}) : heldBirthDate;

  auto step = [&](SaveStep s, const char* point) {
    if (hooks.atStep) hooks.atStep(s);
    tv::faultPoint(point);
  };

  Numbering n;
  std::unique_ptr<db::Database> database;
  try {
    database = db::Database::open(dataDbPath);
    // Takes the write lock now: a save of another copy sharing the database is waited for, and
    // two saves never both read and then find each other in the way.
    database->beginTrans();
    tv::faultPoint("save.begun");
    checkLengths(rec, birthDate);
    n = writeDataRow(*database, rec, birthDate);
    writePersDetailsRow(*database, rec, n, birthDate);
    step(SaveStep::RowsWritten, "save.rows-written");
    // The old rows are those under the number the record holds, which differs from the save's
    // number when the stored Data row had gone.
    if (n.existing) removeOldRows(*database, Variant(rec.num("DCLNO")));
    step(SaveStep::OldRowsRemoved, "save.old-rows-removed");
    writeLists(*database, rec, n.number);
    step(SaveStep::ListsWritten, "save.lists-written");
    writePolicies(*database, rec, n.number);
    step(SaveStep::PoliciesWritten, "save.policies-written");
    database->commitTrans();
    tv::faultPoint("save.committed");
    database->close();
  } catch (const std::exception& e) {
    if (database) {
      try {
        if (database->inTransaction()) database->rollback();
        database->close();
      } catch (const std::exception&) {
        // The connection is dropped with the object; an unfinished transaction never lands.
      }
    }
    // The changes stay unsaved, and a pending New File is abandoned with this save, so that no
    // later save resets the record unasked.
    rec.set("DataChanged", int16_t{1});
    rec.set("UnloadAfterSave", int16_t{0});
    reportFailure(e.what());
    return SaveResult::Failed;
  }

  if (birthDateEmptied) rec.set("BirthDate", birthDate);
  if (isOne(rec.get("UnloadAfterSave"))) {
    if (hooks.newUnload)
      hooks.newUnload();
    else
      record::ResetClientVariables(rec);
    return SaveResult::Saved;
  }
  for (const std::string& flag : record::changedFlagNames()) rec.set(flag, int16_t{0});
  rec.set("DataChanged", int16_t{0});
  rec.set("ClientOpen", int16_t{1});
  rec.set("DCLNO", n.number);
  return SaveResult::Saved;
}

SaveResult Save(ClientRecord& rec, const SaveHooks& hooks) {
  return Save(rec, rec.text("DataDbPath"), hooks);
}

}  // namespace clientfile
