#pragma once

// The one row of a table of "Default.Mdb" (the file at the record's DefaultDbPath): each of its
// tables holds a single row of rates or settings, read when a window opens and written by its
// OK button.

#include <functional>
#include <string>
#include <string_view>

#include "core/record/ClientRecord.h"
#include "platform/db/Database.h"

namespace record {

enum class DefaultsAccess { Read, Store };

// Opens the table directly, makes its first row current and runs `work` on it, then closes the
// table and the file. Throws tv::AppError: the engine's error, or 3021 when the table holds no
// row.
void withDefaultsRow(const std::string& path, std::string_view table,
                     const std::function<void(db::Recordset&)>& work);

// The message of a failed read or store: it names the file and the table and gives the reason.
std::string defaultsRowFailureText(const std::string& path, std::string_view table,
                                   DefaultsAccess how, const std::string& reason);

// withDefaultsRow on the record's DefaultDbPath; a failure is shown as a critical message with
// `title` and gives false (the record keeps what it held).
bool onDefaultsRow(std::string_view table, DefaultsAccess how, const std::string& title,
                   const std::function<void(db::Recordset&)>& work);

}  // namespace record
