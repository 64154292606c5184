#include "core/record/Reset.h"

#include "core/record/DefaultsRow.h"
#include "core/value/AppError.h"
#include "platform/db/Database.h"

namespace record {
namespace {

// Gives every member of the given reset step its reset value (scalars and arrays).
void resetStep(ClientRecord& rec, ResetStep step) {
  const auto& members = allMembers();
  for (int i = 0; i < static_cast<int>(members.size()); ++i) {
    const MemberInfo& m = members[i];
    if (m.reset != step) continue;
    const Variant value = m.resetValue.isEmpty() ? ClientRecord::emptyValue(m.type) : m.resetValue;
    if (m.shape == Shape::Scalar) {
      rec.set(MemberId{i}, value);
    } else if (m.shape == Shape::Array) {
      for (int k = 0; k <= m.upper; ++k) rec.set(MemberId{i}, k, value);
    }
  }
}

// The first row's field of a one-row table; 3021 when the table has no row.
Variant firstRowField(db::Recordset& rs, const char* field) {
  if (!rs.noRows()) rs.moveFirst();
  return rs.field(field);
}

}  // namespace

void ResetClientVariables(ClientRecord& rec) {
  // 1. Empty and reset values.
  resetStep(rec, ResetStep::Step1);

  // 2. Every itemised list one empty cell.
  for (const MemberInfo& m : allMembers())
    if (m.shape == Shape::ItemList) rec.list(m.name).redim(1, 1);

  // 3. The rate spin step from the defaults database; nothing trapped.
  withDefaultsRow(rec.text("DefaultDbPath"), "Setup",
                  [&](db::Recordset& setup) { rec.set("GRINC", setup.field("GRINC").toDouble()); });

  // 4. The CPI default from the client database. Opening is not trapped; no row or an empty
  // field gives 0, any other failure of the read keeps the value CPI had.
  {
    auto data = db::Database::open(rec.text("DataDbPath"));
    auto cpi = data->openTable("CPIDefault");
    try {
      rec.set("CPI", firstRowField(*cpi, "CPI").toDouble());
    } catch (const tv::AppError& e) {
      if (e.number() == tv::err::NoCurrentRecord || e.number() == tv::err::InvalidUseOfNull)
        rec.set("CPI", 0.0);
    }
    cpi->close();
    data->close();
  }

  // 5. One empty policy record, and the members cleared after the reads.
  rec.resizePolicyLists(1, false);
  for (const MemberInfo& m : allMembers())
    if (m.shape == Shape::PolicyList && !m.resetValue.isEmpty())
      rec.setPolicy(m.name, 1, m.resetValue);
  resetStep(rec, ResetStep::Step5);
}

void SetDataChanged(ClientRecord& rec) {
  for (const MemberInfo& m : allMembers()) {
    if (!m.changedFlag) continue;
    const Variant flag = rec.get(m.name);
    if (flag.isNumeric() && flag.toDouble() == 1) {
      rec.set("DataChanged", int16_t{1});
      return;
    }
  }
}

}  // namespace record
