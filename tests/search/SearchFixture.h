#pragma once

// A client database of the whole schema in a folder of its own, with helpers that store the
// Data and PersDetails rows the searches read, and read DBSearch back.

#include <string>
#include <vector>

#include "core/value/Dates.h"
#include "core/value/Variant.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

namespace search_test {

using test_support::Fields;
using tv::Variant;

inline Variant day(int d, unsigned m, int y) {
  return Variant::date(tv::dayNumber(y, m, d));
}
inline const Variant kNever = Variant::date(tv::kNoDate);

struct ClientDb {
  test_support::TempFolder folder{"search"};
  std::string path = folder.file("Data.Mdb");

  ClientDb() { test_support::makeClientDb(path); }

  std::unique_ptr<db::Database> open() const { return db::Database::open(path); }
  void add(const std::string& table, const Fields& fields) const {
    auto d = open();
    test_support::addRow(*d, table, fields);
    d->close();
  }
  // A client's Data row: name, birth date, ID number and review dates.
  void client(const std::string& name, Variant birth, const Fields& more = {}) const {
    Fields f{{"Name", Variant(name)}, {"BirthDate", birth}, {"IDNumber", Variant("ID " + name)}};
    for (const char* review :
         {"DTHLastReview", "DTHNextReview", "DISALastReview", "DISANextReview", "NaraLastReview",
          "NaraNextReview", "EducLastReview", "EducNextReview"})
      f.push_back({review, kNever});
    add("Data", merged(f, more));
  }
  // A client's PersDetails row; dependants' and spouse's dates never entered unless given.
  void person(const std::string& name, const std::string& surname, Variant birth,
              const Fields& more = {}) const {
    Fields f{{"Name", Variant(name)},
             {"CLName", Variant(surname)},
             {"BirthDate", birth},
             {"IDNumber", Variant("ID " + name)},
             {"SDOB", kNever}};
    for (int i = 1; i <= 8; ++i) f.push_back({"DEPDOB" + std::to_string(i), kNever});
    add("PersDetails", merged(f, more));
  }
  // The fields with `more` put over them.
  static Fields merged(Fields f, const Fields& more) {
    for (const auto& m : more) {
      bool found = false;
      for (auto& have : f)
        if (have.first == m.first) {
          have.second = m.second;
          found = true;
        }
      if (!found) f.push_back(m);
    }
    return f;
  }
  // A column of DBSearch in stored order.
  std::vector<Variant> searchColumn(const std::string& column) const {
    auto d = open();
    std::vector<Variant> values;
    auto q = d->query("SELECT \"" + column + "\" FROM DBSearch ORDER BY rowid");
    while (q.next()) values.push_back(q.value(0));
    return values;
  }
};

}  // namespace search_test
