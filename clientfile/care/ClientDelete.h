#pragma once

// The stored client files as the deletion window lists them, and the deletion of one with every
// row it owns. Plain C++.

#include <string>
#include <vector>

#include "core/record/ClientRecord.h"
#include "core/value/Variant.h"
#include "platform/db/Database.h"

namespace care {

// One listed client file, from its PersDetails row.
struct ClientLine {
  double number = 0;        // DCLNO
  std::string name;         // Name, the full name as stored
  std::string surname;      // CLName
  tv::Variant birthDate;    // BirthDate as stored (Null when empty)
  std::string description;  // Description, Null read as empty text
};

// Every PersDetails row in surname order, rows of equal surname in the order they were stored.
std::vector<ClientLine> readClientList(db::Database& clientDb);

// The list line: surname, the birth date as dd/mm/yyyy when it is a real date, and the
// description, one blank between the parts.
std::string listLineText(const ClientLine& line);
// The birth date a date box shows: the day number for a real date, else -693959 (empty).
int shownBirthDate(const tv::Variant& birthDate);

// The tables that hold a client's rows under its number: Data, PersDetails, the 35 itemised-list
// tables and PolsInvests.
const std::vector<std::string>& clientRowTables();

// Deletes every row of the client in those tables, in one transaction: all or nothing.
void deleteClientFile(db::Database& clientDb, double number);

// After the open client's file was deleted the record is no stored client any more: a later save
// then stores it under a new number rather than into whichever client takes the old one.
void forgetDeletedClient(record::ClientRecord& rec, double number);

}  // namespace care
