#include "core/schema/MdbFunction.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "core/schema/Schema.h"
#include "core/settings/Settings.h"
#include "core/value/Names.h"
#include "platform/services/Services.h"

namespace schema {

namespace {

struct Module {
  bool workspaceOpen = false;
  std::unique_ptr<db::Database> database;
  std::string table;
  // Lower-case names of the current table's fields, so that a field it already has is passed
  // over without asking the engine to refuse it.
  std::set<std::string> tableFields;
  // The current table was created by this build; the lower-case names of the indexes given to it
  // since, the only ones it can hold.
  bool tableIsNew = false;
  std::set<std::string> newTableIndexes;
  MdbStatus lastStatus;
};

// Never destroyed: a database still open at exit must not be closed after the engine's own
// program-wide state is gone. The operating system releases the file.
Module& module() {
  static Module* m = new Module;
  return *m;
}

// An engine error must not carry the password onward, should the engine echo the connect text.
tv::AppError withoutPassword(const tv::AppError& error, const std::string& password) {
  if (password.empty()) return error;
  const std::string secret = "pwd=" + password;
  std::string text = error.description();
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
    text.replace(at, secret.size(), "pwd=***");
    at += 7;
  }
  return tv::AppError(error.number(), text);
}

db::Variant defaultFor(int attrCode) {
  if (attrCode == kAttrDefaultZero) return db::Variant(int32_t{0});
  if (attrCode == kAttrDefaultBlank) return db::Variant(" ");
  return {};
}

// The field as AddField gives it to the engine.
db::FieldDef fieldDef(const std::string& FieldName, int FieldType, int16_t FieldSize,
                      int16_t AttrCode) {
  db::FieldDef field;
  field.name = FieldName;
  field.type = static_cast<db::FieldType>(FieldType);
  field.size = FieldType == static_cast<int>(db::FieldType::Text) ? FieldSize : 0;
  if (AttrCode == kAttrAutoIncrement)
    field.attributes = db::kAutoIncrement;
  else
    field.defaultValue = defaultFor(AttrCode);
  field.allowZeroLength = field.type == db::FieldType::Text || field.type == db::FieldType::Memo;
  return field;
}

db::FieldDef inUseField() {
  db::FieldDef inUse;
  inUse.name = kInUse;
  inUse.type = db::FieldType::Boolean;
  return inUse;
}

}  // namespace

MdbStatus OpenOrCreateMdb(const std::string& DbPath, int16_t Secure) {
  Module& m = module();
  m.workspaceOpen = true;
  m.database.reset();
  m.table.clear();
  m.tableFields.clear();
  m.tableIsNew = false;
  m.newTableIndexes.clear();

  MdbStatus status;
  if (Secure != kSecureNone && Secure != kSecurePassword) {
    m.lastStatus = status;
    return status;
  }

  // The password is read only here and goes straight to the engine.
  const std::string password =
      Secure == kSecurePassword ? settings::current().databasePassword() : std::string();
  try {
    std::string connect = kLocaleConnect;
    if (Secure == kSecurePassword) connect += ";pwd=" + password;
    m.database = db::Database::create(DbPath, connect);
    status.outcome = MdbStatus::Outcome::Created;
  } catch (const tv::AppError& error) {
    if (error.number() == tv::err::DatabaseExists) {
      // An error while opening the existing file is the caller's to handle.
      try {
        if (Secure == kSecurePassword)
          m.database = db::Database::open(DbPath, true, ";pwd=" + password);
        else
          m.database = db::Database::open(DbPath, false);
      } catch (const tv::AppError& openError) {
        m.lastStatus = {MdbStatus::Outcome::NotBuilt, openError.number(),
                        withoutPassword(openError, password).description()};
        throw withoutPassword(openError, password);
      }
      status.outcome = MdbStatus::Outcome::Opened;
    } else {
      if (error.number() == tv::err::ObjectNotSet) {
        svc::services().msgBox("Cannot Update " + DbPath + " at this stage.Please try again later",
                               svc::style::Information, "Operation Unsuccessful");
      }
      status = {MdbStatus::Outcome::NotBuilt, error.number(),
                withoutPassword(error, password).description()};
    }
  }
  m.lastStatus = status;
  return status;
}

void AddTable(const std::string& TableName) {
  Module& m = module();
  m.table.clear();
  m.tableFields.clear();
  m.tableIsNew = false;
  m.newTableIndexes.clear();
  if (!m.database) return;  // no database: the table's calls change nothing
  try {
    m.database->createTable(TableName, {inUseField()});
    m.table = TableName;
    m.tableIsNew = true;
    m.tableFields.insert(tv::lowerName(kInUse));
  } catch (const tv::AppError& error) {
    if (error.number() != tv::err::TableExists) return;
    try {
      for (const auto& field : m.database->fields(TableName))
        m.tableFields.insert(tv::lowerName(field.name));
    } catch (const tv::AppError&) {
      return;
    }
    m.table = TableName;
  }
}

void AddTable(const std::string& TableName, const std::vector<Field>& Fields) {
  Module& m = module();
  m.table.clear();
  m.tableFields.clear();
  m.tableIsNew = false;
  m.newTableIndexes.clear();
  if (!m.database) return;
  if (!m.database->hasTable(TableName)) {
    std::vector<db::FieldDef> defs{inUseField()};
    defs.reserve(Fields.size() + 1);
    for (const Field& f : Fields)
      defs.push_back(fieldDef(f.name, static_cast<int>(f.type), static_cast<int16_t>(f.size),
                              static_cast<int16_t>(f.attr)));
    try {
      m.database->createTable(TableName, defs);
      m.table = TableName;
      m.tableIsNew = true;
      for (const db::FieldDef& f : defs) m.tableFields.insert(tv::lowerName(f.name));
      return;
    } catch (const tv::AppError&) {
      // Refused as a whole (a name given twice, say): built field by field below, so that only
      // the fields the engine cannot take are left out, as AddField leaves them.
    }
  }
  AddTable(TableName);
  for (const Field& f : Fields)
    AddField(f.name, static_cast<int>(f.type), static_cast<int16_t>(f.size),
             static_cast<int16_t>(f.attr));
}

void AddField(const std::string& FieldName, int FieldType, int16_t FieldSize, int16_t AttrCode) {
  Module& m = module();
  if (!m.database || m.table.empty()) return;
  if (m.tableFields.count(tv::lowerName(FieldName))) return;  // exists: left as it is
  try {
    m.database->appendField(m.table, fieldDef(FieldName, FieldType, FieldSize, AttrCode));
    m.tableFields.insert(tv::lowerName(FieldName));
  } catch (const tv::AppError&) {
    // A field of that name exists, or cannot be added: it stays as it is.
  }
}

void AddIndex(const std::string& IndexName, const std::string& IndexFields, int16_t IsPrimary,
              int16_t IsUnique) {
  Module& m = module();
  if (!m.database || m.table.empty()) return;

  // The step's error decides: "not found" skips the step, anything else ends the routine.
  auto skippable = [](const tv::AppError& error) {
    return error.number() == tv::err::ItemNotFound || error.number() == tv::err::ObjectNotFound;
  };
  // A table this build created has no index but those given to it since: nothing to delete.
  if (!m.tableIsNew || m.newTableIndexes.count(tv::lowerName(IndexName))) {
    try {
      m.database->deleteIndex(m.table, IndexName);
    } catch (const tv::AppError& error) {
      if (!skippable(error)) return;
    }
  }

  db::IndexDef index;
  index.name = IndexName;
  index.primary = IsPrimary != 0;
  index.unique = IsUnique != 0;
  // Field names between commas; a list without a comma is one name.
  size_t comma = IndexFields.find(',');
  if (comma == std::string::npos) {
    index.fields.push_back(IndexFields);
  } else {
    size_t start = 0;
    size_t p = comma + 1;  // positions counted from 1, as the list is read left to right
    while (p < IndexFields.size()) {
      size_t next = IndexFields.find(',', start);
      p = next == std::string::npos ? IndexFields.size() + 1 : next + 1;
      index.fields.push_back(IndexFields.substr(start, p - 1 - start));
      start = p;
    }
  }

  try {
    m.database->createIndex(m.table, index);
    if (m.tableIsNew) m.newTableIndexes.insert(tv::lowerName(IndexName));
  } catch (const tv::AppError&) {
    // The index may be missing after the build; the build goes on.
  }
}

void CloseMdbWorkspace() {
  Module& m = module();
  m.table.clear();
  m.tableFields.clear();
  m.tableIsNew = false;
  m.newTableIndexes.clear();
  m.workspaceOpen = false;
  std::unique_ptr<db::Database> database = std::move(m.database);
  if (database) database->close();
}

db::Database* MdbDatabase() {
  return module().database.get();
}

const std::string& MdbTableDef() {
  return module().table;
}

const MdbStatus& MdbLastStatus() {
  return module().lastStatus;
}

}  // namespace schema
