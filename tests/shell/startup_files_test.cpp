// "DataPath.txt" and the caption's version: the files the start-up reads before any database.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/value/AppError.h"
#include "shell/StartupFiles.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using shell_test::readFile;
using shell_test::writeFile;

// The cases cover a quoted field, a comma inside quotes, leading blanks, an unquoted field cut at
// a comma, trailing blanks before the line end, an unclosed quote and empty input. For
// "/plain/Data.Mdb  \r\nnext line" the expected field is "/plain/Data.Mdb", so trailing blanks are
// dropped and later lines are never read.
TEST(DataPathField, TakesTheFirstFieldOfTheFile) {
  struct Case {
    const char* content;
    const char* field;
  };
  const Case cases[] = {
      {"\"C:\\Clients\\Data.Mdb\"\r\n", "C:\\Clients\\Data.Mdb"},
      {"\"/srv/a, b/Data.Mdb\",\"other\"\r\n", "/srv/a, b/Data.Mdb"},  // a comma inside quotes
      {"  \"/x/Data.Mdb\"", "/x/Data.Mdb"},                            // no line end
      {"/plain/Data.Mdb,second\r\n", "/plain/Data.Mdb"},
      {"/plain/Data.Mdb  \r\nnext line", "/plain/Data.Mdb"},
      {"\"/unclosed/Data.Mdb", "/unclosed/Data.Mdb"},
      {"\"\"\r\n", ""},
      {"\r\n", ""},
  };
  // Streaming the content after the check names the failing case in the test output.
  for (const Case& c : cases) EXPECT_EQ(shell::firstDataPathField(c.content), c.field) << c.content;
}

// The minor number is padded to two digits and the revision to three: 3, 5, 12 gives "3.05.012".
// Wider values such as 10, 12, 345 keep all their digits.
TEST(Version, MinorTwoDigitsRevisionThree) {
  EXPECT_EQ(shell::versionText(3, 5, 12), "3.05.012");
  EXPECT_EQ(shell::versionText(10, 12, 345), "10.12.345");
  EXPECT_EQ(shell::versionText(1, 0, 0), "1.00.000");
  // The program's own version is pinned here, and the start-up tests expect the window caption to
  // end with this same text.
  EXPECT_EQ(shell::programVersionText(), "3.05.012");
}

// Each test gets a fresh program folder from the support helper; the two helpers build the paths
// of the data path file and the default client database inside it.
class DataPathFile : public ::testing::Test {
 protected:
  shell_test::ProgramFolder folder;
  std::string dataPathFile() const { return folder.file("DataPath.txt"); }
  std::string defaultDb() const { return folder.file("Data.Mdb"); }
};

// Each pass removes the file first so that a file written by the previous pass does not count. An
// absent file, an empty one and ones holding only line ends all resolve to the folder's Data.Mdb,
// and the file is rewritten as that path in quotes followed by CR LF.
TEST_F(DataPathFile, MissingOrEmptyFileIsWrittenWithTheDefault) {
  for (const char* before : {"(missing)", "", "\r\n", "  \r\n\r\n"}) {
    std::filesystem::remove(dataPathFile());
    if (std::string(before) != "(missing)") writeFile(dataPathFile(), before);
    EXPECT_EQ(shell::resolveDataDbPath(folder.path()), defaultDb()) << before;
    EXPECT_EQ(readFile(dataPathFile()), "\"" + defaultDb() + "\"\r\n") << before;
  }
}

// Resolution must fall back to the default without throwing, and must leave the link as a link and
// not create its target.
TEST_F(DataPathFile, DefaultIsUsedWhenTheFileCannotBeWritten) {
  // A link into a folder that does not exist: there is no file to read, and none can be made.
  const std::string target = folder.file("gone/DataPath.txt");
  std::filesystem::create_symlink(target, dataPathFile());
  EXPECT_EQ(shell::resolveDataDbPath(folder.path()), defaultDb());
  EXPECT_TRUE(std::filesystem::is_symlink(dataPathFile()));
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(DataPathFile, NamedPathIsUsedAndTheFileLeftAlone) {
  const std::string content = "\"/elsewhere/Clients.Mdb\"\r\n";
  writeFile(dataPathFile(), content);
  EXPECT_EQ(shell::resolveDataDbPath(folder.path()), "/elsewhere/Clients.Mdb");
  EXPECT_EQ(readFile(dataPathFile()), content);
}

// A folder in the file's place must raise an AppError whose description names the file, and the
// folder must still be there afterwards.
TEST_F(DataPathFile, UnreadableFileStopsAndIsNeverOverwritten) {
  // A folder in the file's place cannot be read by anyone, root included.
  std::filesystem::create_directory(dataPathFile());
  try {
    shell::resolveDataDbPath(folder.path());
    FAIL() << "an unreadable DataPath.txt was passed over";
  } catch (const tv::AppError& e) {
    EXPECT_NE(e.description().find(dataPathFile()), std::string::npos) << e.description();
  }
  EXPECT_TRUE(std::filesystem::is_directory(dataPathFile()));

  // The permission case runs only for a non-root user, since root is not held back by file
  // permissions. Owner rights are restored before the read-back so that the test itself can read
  // the content and show it was not overwritten.
  if (::geteuid() != 0) {
    std::filesystem::remove(dataPathFile());
    const std::string content = "\"/chosen/by/the/user.Mdb\"\r\n";
    writeFile(dataPathFile(), content);
    std::filesystem::permissions(dataPathFile(), std::filesystem::perms::none);
    EXPECT_THROW(shell::resolveDataDbPath(folder.path()), tv::AppError);
    std::filesystem::permissions(dataPathFile(), std::filesystem::perms::owner_all);
    EXPECT_EQ(readFile(dataPathFile()), content);
  }
}

}  // namespace
