#pragma once

// The default CPI rate the policy schedule quotes lives in the one record of table CPIDefault of
// the client database, not in the client file.

#include <string>

namespace policies {

// Writes the rate into the first record of CPIDefault, adding the record when the table has
// none. Throws tv::AppError, with the stored rate left as it was, when the database or the
// table cannot be opened or the record cannot be written.
void saveDefaultCPI(const std::string& dataDbPath, double cpi);

}  // namespace policies
