#pragma once

// The print database as the calculators' print routines use it: report::PrintDatabase opened at
// the record's PrintDbPath. A print routine writes its tables, then close() lands them.

#include <string>

#include "platform/report/PrintDatabase.h"

namespace calc {

using FieldValues = report::PrintRow;

class PrintDatabase : public report::PrintDatabase {
 public:
  // The print database at the record's PrintDbPath.
  PrintDatabase();
  using report::PrintDatabase::PrintDatabase;
};

}  // namespace calc
