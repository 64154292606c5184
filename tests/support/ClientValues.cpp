/*
 * Fills a client record's scalar members with values built from a running count, so each filled
 * member's value comes from its position among the Data and PersDetails scalars. The member's
 * declared type picks the kind of value, and for a Variant member the schema field's type picks it
 * instead.
 */
#include "tests/support/ClientValues.h"

#include <cstdint>
#include <string>

#include "core/schema/Schema.h"

namespace test_support {

void fillClientScalars(record::ClientRecord& rec) {
  using record::ValueType;
  using tv::Variant;
  // i counts only the members that pass the filter below, so the first one filled gets 1.
  int i = 0;
  for (const record::MemberInfo& m : record::allMembers()) {
    if (m.shape != record::Shape::Scalar || (m.table != "Data" && m.table != "PersDetails"))
      continue;
    ++i;
    const schema::Field* f = schema::clientTable(m.table)->field(m.field);
    Variant v;
    switch (m.type) {
      case ValueType::Int16:
        // Int16 values run from 2 to 51; for example, i = 3 gives 5. Members whose name ends in
        // "Itemise" get 0 instead.
        v = static_cast<int16_t>(m.name.ends_with("Itemise") ? 0 : i % 50 + 2);
        break;
      case ValueType::Int32:
        v = static_cast<int32_t>(40000 + i);
        break;
      case ValueType::Single:
        v = static_cast<float>(i) + 0.1f;
        break;
      case ValueType::Double:
        v = i + 0.25;
        break;
      case ValueType::Text:
        v = "t" + std::to_string(i);
        break;
      case ValueType::Variant:
        // A DateTime field gets a date numbered 20000 + i, a Text field gets "v" followed by i,
        // and any other field gets a number ending in .5.
        if (f->type == db::FieldType::DateTime)
          v = Variant::date(20000 + i);
        else if (f->type == db::FieldType::Text)
          v = "v" + std::to_string(i);
        else
          v = i + 0.5;
        break;
    }
    rec.set(m.name, v);
  }
  // This is set after the loop, so DCLNO is 0 whatever the loop gave it.
  rec.set("DCLNO", 0.0);
}

}  // namespace test_support
