#pragma once

// What the needs-analysis tests share on the client record: its itemised lists and the example
// client. Plain C++, for the tests on values too.

#include <initializer_list>
#include <string>

#include "core/record/ClientRecord.h"
#include "core/value/Variant.h"

namespace na_test {

// The client's list `table` ("DTHMonIncReq", ...) holding `rows`, its flag set to `flag`.
inline void itemise(record::ClientRecord& rec, const std::string& table,
                    std::initializer_list<std::initializer_list<tv::Variant>> rows,
                    int16_t flag = 1) {
  record::ItemList& list = rec.list(table + "Items");
  list.redim(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
  int r = 0;
  for (const auto& row : rows) {
    int c = 0;
    for (const tv::Variant& v : row) list.at(c++, r) = v;
    ++r;
  }
  rec.set(table + "Itemise", tv::Variant(flag));
}

// The example client of the analyses: "Real estate sale" `capital`, 1 000 a month, rate 10 %,
// inflation 0, over `period` years, on the death or the disability fields.
inline void exampleClient(double period, bool death = true, double capital = 100000) {
  auto& rec = record::currentRecord();
  rec.set(death ? "AnsAss1" : "DisaASS1", capital);
  rec.set(death ? "Income" : "MDisaDTS5", 1000);
  rec.set(death ? "InvestRate" : "MDisaDTS7", 10);
  rec.set(death ? "PeriodDeath" : "MDisaDTS15", period);
}

}  // namespace na_test
