// A program folder whose path holds a double quote: "DataPath.txt" names it so that the next
// start finds the same client database again.

#include <gtest/gtest.h>

#include <filesystem>

#include "clientfile/Save.h"
#include "clientfile/open/LoadClientFile.h"
#include "platform/services/ScriptedServices.h"
#include "tests/faults/FaultsFixture.h"

namespace {

using faults_test::ProgramFolder;
using faults_test::startDatabases;

TEST(OddPaths, AProgramFolderWithAQuoteInItsPathKeepsItsClientsAcrossStarts) {
  svc::ScopedScriptedServices services;
  ProgramFolder base;
  const std::filesystem::path program =
      std::filesystem::path(base.path()) / "Advisor \"Main\" Office";
  std::filesystem::create_directory(program);
  for (const char* name : {"Default.Mdb", "Print.mdb"})
    std::filesystem::copy_file(base.file(name), program / name);
  const std::string dataDb = (program / "Data.Mdb").string();

  double stored = 0;
  {
    record::ClientRecord rec;
    startDatabases(program.string(), rec);
    ASSERT_EQ(rec.text("DataDbPath"), dataDb);
    rec.set("Name", "Quoted");
    rec.set("CFName", "Client");
    ASSERT_EQ(clientfile::Save(rec), clientfile::SaveResult::Saved);
    stored = rec.num("DCLNO");
  }
  record::ClientRecord rec;
  startDatabases(program.string(), rec);
  EXPECT_EQ(rec.text("DataDbPath"), dataDb);
  const auto failure = clientfile::LoadClientFile(stored, rec);
  ASSERT_FALSE(failure) << failure->description;
  EXPECT_EQ(rec.text("Name"), "Quoted");
  EXPECT_EQ(rec.text("CFName"), "Client");
  // Nothing was made anywhere else, such as at the path cut off at the quote.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(base.path()) / "Advisor "));
}

}  // namespace
