#pragma once

// The files the start-up reads before it touches a database: "DataPath.txt", which names the
// client database, and the version shown in the main window's caption. Plain C++.

#include <string>

namespace shell {

inline constexpr const char* kDataPathFile = "DataPath.txt";
inline constexpr const char* kDataDbFile = "Data.Mdb";
inline constexpr const char* kDefaultDbFile = "Default.Mdb";
inline constexpr const char* kPrintDbFile = "Print.mdb";

// A file in the program folder: the folder, one separator and the name.
std::string programFile(const std::string& programDir, const std::string& name);

// The first field of "DataPath.txt": after leading blanks, a field that begins with a double
// quote runs to the next single double quote (two in a row stand for one inside); any other runs to
// the first comma or line end, trailing blanks dropped.
std::string firstDataPathField(const std::string& content);

// The client database path named by "DataPath.txt" in the program folder. A missing file, or
// one that names nothing, is written afresh naming the folder's "Data.Mdb" (a failure to write
// it is passed over and the default used all the same). A file that exists
// but cannot be read raises an error naming it and is left as it is, so a path the user chose
// is never replaced by the default behind their back. A byte-order mark is skipped; a named path
// that is not a full path, or holds control characters or bytes that are not UTF-8 text, raises
// an error naming the file and what is wrong, so no database is made in a place nobody chose.
std::string resolveDataDbPath(const std::string& programDir);

// Writes the one-line form the start-up reads back: the path in double quotes (a quote inside it
// doubled), then CR LF.
// Raises an error naming the file when it cannot be written.
void writeDataPathFile(const std::string& file, const std::string& dataDbPath);

// major.minor(two digits).revision(three digits): 3, 5, 12 gives "3.05.012".
std::string versionText(int major, int minor, int revision);
// The version of this build.
std::string programVersionText();
// The main window's caption: the product line, a blank, then "Version : " and the version.
std::string mainCaption(const std::string& productLine, const std::string& version);

}  // namespace shell
