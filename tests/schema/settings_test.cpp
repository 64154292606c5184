// Reading "Torvane.ini": the file's values, the defaults for what it lacks, the shipped file.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/settings/Settings.h"
#include "tests/schema/TempDir.h"

namespace {

using settings::Settings;

TEST(SchemaSettings, ParsesKeysValuesAndComments) {
  struct Case {
    const char* text;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"ProductLine=Planner X", "ProductLine", "Planner X"},
      {"  productline  =   Planner X  \r\n", "ProductLine", "Planner X"},
      {"[Torvane]\nMakerTelephone=011 555", "MakerTelephone", "011 555"},
      {"; ProductLine=Commented\n# ProductLine=Also", "ProductLine",
       "Torvane Financial Planner - Torvane Software (South Africa)"},
      {"ProductLine=\" Spaced \"", "ProductLine", " Spaced "},
      {"DatabasePassword=one\nDatabasePassword=two", "DatabasePassword", "two"},
      {"MakerWebAddress=https://x.example.com/a?b=c", "MakerWebAddress",
       "https://x.example.com/a?b=c"},
      {"UpdateNumberAddress=", "UpdateNumberAddress", ""},
      {"no equals sign here\nCalculatorProgram=kcalc", "CalculatorProgram", "kcalc"},
      {"", "DatabasePassword", ""},
      {"", "UpdateNumberAddress", ""},
      {"", "MakerWebAddress", ""},
      {"", "NoSuchKey", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Settings::parse(c.text).value(c.key), c.expected);
  }
}

TEST(SchemaSettings, MissingFileGivesDefaultsAndProgramDirIsRead) {
  TempDir dir;
  Settings none = Settings::load(dir.path().string());
  EXPECT_FALSE(none.fileRead());
  // Without the file: no password and no web address, only what the program itself knows.
  EXPECT_EQ(none.databasePassword(), "");
  for (auto* key : {settings::key::UpdateNumberAddress, settings::key::RegionalSettingsPageAddress,
                    settings::key::VideoLecturesAddress, settings::key::QorvelPageAddress,
                    settings::key::MakerWebAddress})
    EXPECT_EQ(none.value(key), "") << key;
  EXPECT_EQ(none.productLine(), "Torvane Financial Planner - Torvane Software (South Africa)");

  std::ofstream(dir.path() / settings::kFileName) << "CalculatorProgram=kcalc\n";
  settings::setProgramDir(dir.path().string());
  EXPECT_EQ(settings::programDir(), dir.path().string());
  EXPECT_TRUE(settings::current().fileRead());
  EXPECT_EQ(settings::current().calculatorProgram(), "kcalc");
  EXPECT_EQ(settings::current().databasePassword(), "");
  settings::setProgramDir("");
}

TEST(SchemaSettings, ShippedFileSetsEveryKey) {
  const char* source = std::getenv("TORVANE_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  Settings shipped = Settings::load(std::string(source) + "/data");
  EXPECT_TRUE(shipped.fileRead());
  // What the program knows without the file is what the file ships.
  for (auto* key : {settings::key::ProductLine, settings::key::MakerTelephone})
    EXPECT_EQ(shipped.value(key), Settings::defaultValue(key)) << key;
  // The calculator is left to the desktop the program runs on.
  EXPECT_EQ(shipped.value(settings::key::CalculatorProgram), "");
  EXPECT_EQ(shipped.databasePassword(), "tavo");
  EXPECT_EQ(shipped.updateNumberAddress(), "");
  for (auto* key : {settings::key::RegionalSettingsPageAddress, settings::key::VideoLecturesAddress,
                    settings::key::QorvelPageAddress, settings::key::MakerWebAddress})
    EXPECT_NE(shipped.value(key).find("example.com"), std::string::npos) << key;
}

TEST(SchemaSettings, TheCalculatorIsTheNamedOneElseTheFirstDesktopCalculatorOnThePath) {
  TempDir dir;
  namespace fs = std::filesystem;
  const auto put = [&](const std::string& folder, const std::string& name, bool executable) {
    fs::create_directories(dir.path() / folder);
    std::ofstream(dir.path() / folder / name) << "#!/bin/sh\n";
    fs::permissions(dir.path() / folder / name,
                    executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
  };
  put("a", "xcalc", true);
  put("a", "mate-calc", false);  // not executable: passed over
  put("b", "galculator", true);
  fs::create_directories(dir.path() / "c" / "kcalc");  // a folder of that name: passed over
  put("d", "kcalc", true);
  const std::string a = dir.file("a"), b = dir.file("b"), c = dir.file("c"), d = dir.file("d");

  struct Case {
    std::string path;
    const char* found;
  };
  const Case cases[] = {
      {"", ""},
      {a, "xcalc"},
      {a + ":" + b, "galculator"},  // earlier in the list of calculators wins over the path order
      {"::" + c + ":" + a, "xcalc"},
      {c + ":" + d + ":" + b, "kcalc"},
      {dir.file("missing"), ""},
  };
  for (const Case& k : cases) EXPECT_EQ(settings::desktopCalculator(k.path), k.found) << k.path;

  // A calculator the file names is used as named; an empty one leaves the choice to the path.
  EXPECT_EQ(Settings::parse("CalculatorProgram=qalculate-gtk").calculatorProgram(),
            "qalculate-gtk");
  EXPECT_EQ(Settings::parse("CalculatorProgram=").calculatorProgram(),
            Settings::defaultValue(settings::key::CalculatorProgram));
}

}  // namespace
