#pragma once

// Shared by the test programs: a temporary folder of their own, and the small databases most
// tests start from.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/value/Variant.h"
#include "platform/db/Database.h"

namespace test_support {

using Fields = std::vector<std::pair<std::string, tv::Variant>>;

// A fresh empty folder under the system's temporary folder, removed with the object. `tag`
// names the test program in the folder's name, so a folder left behind shows its owner.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A client database with the whole schema and no client. The schema is built once per test
// program and copied, since building its 42 tables takes a while.
void makeClientDb(const std::string& path);

// A defaults database holding only what the client record's reset reads (Setup.GRINC).
void makeDefaultsDb(const std::string& path, double grinc = 0.5);

// Adds one row with the given fields.
void addRow(db::Database& database, const std::string& table, const Fields& fields);

}  // namespace test_support
