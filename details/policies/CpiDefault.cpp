/*
 * Opens the client database, then either adds a record to an empty CPIDefault table or edits its
 * first one, writes the rate, updates, and closes the table and the database.
 */
#include "details/policies/CpiDefault.h"

#include "platform/db/Database.h"

namespace policies {

void saveDefaultCPI(const std::string& dataDbPath, double cpi) {
  auto data = db::Database::open(dataDbPath);
  auto table = data->openTable("CPIDefault");
  if (table->noRows()) {
    table->addNew();
  } else {
    table->moveFirst();
    table->edit();
  }
  table->setField("CPI", cpi);
  table->update();
  table->close();
  data->close();
}

}  // namespace policies
