#pragma once

// The one HeadFoot record of a database file: four header and four footer lines, kept in the
// client database and copied into the print database, from which every report prints them.
// Plain C++: the window moves these values between its boxes and the record.

#include <array>
#include <string>

#include "core/value/AppError.h"

namespace setup {

struct HeadFootLines {
  std::array<std::string, 4> header;  // HEADERV0 to HEADERV3
  std::array<std::string, 4> footer;  // footv0 to footv3
};

// The table as this window names it; the engine compares names without case.
inline constexpr const char* kHeadFootTable = "HEADFOOT";
extern const std::array<const char*, 4> kHeaderFields;
extern const std::array<const char*, 4> kFooterFields;

// The lines of the first record; an empty (Null) field gives an empty line. Throws tv::AppError:
// 3024 the file is missing, 3343 it is not a database, 3011 it has no HeadFoot table, 3021 the
// table has no record.
HeadFootLines readHeadFoot(const std::string& dbPath);

// Overwrites all eight fields of the first record in one update, so a failure leaves the record
// as it was. Throws as readHeadFoot does; a missing record is never added here.
void writeHeadFoot(const std::string& dbPath, const HeadFootLines& lines);

// What the user is told when reading (saving = false) or saving failed, naming the database.
std::string headFootFailureText(const tv::AppError& error, const std::string& dbPath, bool saving);

}  // namespace setup
