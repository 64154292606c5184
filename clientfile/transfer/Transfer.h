#pragma once

// The transfer database "CopyData.Mdb", which carries chosen client files from one installation
// to another on removable media, and the two moves through it: the export from the client
// database into it and the import from it into a client database. Plain C++; the windows of
// this folder drive it.
//
// Both moves attach the other file to one connection and copy each table's rows with one
// INSERT ... SELECT, the new client number bound in place of the old one, so rows are numbered as
// they are inserted and no number is ever changed in place. Each move is one transaction on the
// file it writes: all of it or nothing.

#include <functional>
#include <string>
#include <vector>

#include "core/schema/MdbFunction.h"
#include "core/schema/Schema.h"
#include "core/value/AppError.h"

namespace transfer {

// The file's name in the program folder and on the medium.
inline constexpr const char* kCopyFile = "CopyData.Mdb";
// The compaction of the transfer database and the one backup of its previous content.
inline constexpr const char* kCompactedCopyFile = "NEWCopyData.Mdb";
inline constexpr const char* kCopyBackupFile = "CopyData.bak";
// The first number of the transfer database is kNumberBase + 1.
inline constexpr double kNumberBase = 20000;

// The program folder's "CopyData.Mdb".
std::string copyPath(const std::string& programDir);

// The tables of the transfer database: every table of the client database but CPIDefault, in
// build order.
std::vector<const schema::Table*> copyTables();
// The tables that hold a client's rows under DCLNO, in build order.
std::vector<const schema::Table*> clientRowTables();

// Creates the transfer database at the path, or brings an existing one up to the format: every
// missing table, field and index is added, each index is built anew, nothing else in the file
// changes. An existing file that cannot be opened is thrown (nothing is overwritten); the status
// tells whether there was a file to build on.
schema::MdbStatus MakeCopyDb(const std::string& CopyPath);

// A client file as the copy window lists it.
struct ClientEntry {
  double number = 0;  // DCLNO
  std::string name;   // Name
  std::string surname;
  double birthDate = 0;  // a day number; 0 or below: none
  std::string description;
};

// The client files of the client database in surname order (index CLName). Errors of the engine
// (a missing file, no PersDetails table) are thrown.
std::vector<ClientEntry> listClients(const std::string& dataDbPath);
// The list item: surname, birth date (dd/mm/yyyy) and description, blank-separated; without a
// birth date above 0, surname and description.
std::string listText(const ClientEntry& entry);

// Points where a test may break into a move, after the rows of the client counted from 1.
using ClientHook = std::function<void(int clientIndex)>;

// Empties the transfer database at copyPath (every table but HeadFoot and DBSearch) and copies
// into it the client files of the client database at dataDbPath, the k-th of `clients` numbered
// kNumberBase + k in every table, with one copy of the client database's DataSetup rows per
// client. Throws tv::AppError; the transfer database is then as it was.
void exportClients(const std::string& dataDbPath, const std::string& copyPath,
                   const std::vector<double>& clients, const ClientHook& afterClient = {});

// The schema version of a transfer database: UpDateDB of the first DataSetup row. False when the
// file, the table or the row cannot be read.
bool readVersion(const std::string& copyPath, double& version);

// A transfer database that cannot be taken as it is: damaged, not a database, or its clients not
// each under a number of their own, a whole number above 0. The reason ("it is damaged") names
// no file, so that a window can name the file the user chose; the description names the file
// checked.
class BadTransferFile : public tv::AppError {
 public:
  BadTransferFile(int number, const std::string& file, std::string reason);
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// Checks that the transfer database at copyPath is whole, with the integrity check a backup runs
// on the client database. Throws BadTransferFile when it is damaged or no database, and other
// engine errors (a missing file) as they come.
void checkIntact(const std::string& copyPath);

// What an import did.
struct ImportResult {
  double last = 0;  // the highest client number before the import
  int clients = 0;  // the number of clients imported, numbered last + 1 onwards
};

// Inserts the client files of the transfer database at copyPath into the client database at
// dataDbPath: the i-th transfer client (in DCLNO order) becomes last + i, where last is the
// highest DCLNO of Data and PersDetails together. Every field both files hold travels, "In Use"
// apart. The transfer database is only read. A file in which a PersDetails or Data row has no
// client number, or one that is not a whole number above 0 (text, even text spelling a number,
// a fraction, 0 or below), or two rows of one of those tables share one, would merge two
// clients or drop one: it is refused with BadTransferFile before anything is written. Throws
// tv::AppError; the client database is then as it was.
ImportResult importClients(const std::string& dataDbPath, const std::string& copyPath,
                           const ClientHook& afterClient = {});

}  // namespace transfer
