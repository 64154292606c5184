#pragma once

// The client file list: one entry per stored client (row of PersDetails), in surname order, and
// the texts the list and the status bar show for a client.

#include <string>
#include <vector>

#include "core/record/ClientRecord.h"
#include "core/value/Variant.h"
#include "platform/db/Database.h"

namespace clientfile {

struct ClientListEntry {
  tv::Variant clientNumber;  // DCLNO as stored
  tv::Variant name;          // Name as stored (may be Null)
  tv::Variant birthDate;     // BirthDate as stored (may be Null)
  std::string description;   // "" for a Null description
  std::string line;          // the list's line
};

// Every client of the client database, in the order of the CLName index (surname without regard
// to letter case; clients of the same surname in the order they were stored). No limit on the
// number of clients.
std::vector<ClientListEntry> ReadClientList(db::Database& database);

// Whether the list shows the birth date: a date after 30 December 1899. The missing date that
// Save stores (1 January 1800) and an empty field show none.
bool listsBirthDate(const tv::Variant& birthDate);

// The line of a client: surname, two blanks, the birth date as dd/mm/yyyy and two blanks when
// there is one, the description. An empty surname or description adds nothing; the blanks stay.
std::string clientListLine(const tv::Variant& surname, const tv::Variant& birthDate,
                           const tv::Variant& description);

// The status bar's client name: CTitle, CInit and CLName, each trimmed of blanks, joined by one
// blank each (" J Botha" for a client without a title).
std::string ClientPanelText(const record::ClientRecord& rec);

}  // namespace clientfile
