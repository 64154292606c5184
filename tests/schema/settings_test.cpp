// Reading "Torvane.ini": the file's values, the defaults for what it lacks, the shipped file.

#include <cstdlib>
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
      {"", "DatabasePassword", "tavo"},
      {"", "UpdateNumberAddress", ""},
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
  EXPECT_EQ(none.databasePassword(), "tavo");
  EXPECT_EQ(none.updateNumberAddress(), "");

  std::ofstream(dir.path() / settings::kFileName) << "CalculatorProgram=kcalc\n";
  settings::setProgramDir(dir.path().string());
  EXPECT_EQ(settings::programDir(), dir.path().string());
  EXPECT_EQ(settings::current().calculatorProgram(), "kcalc");
  EXPECT_EQ(settings::current().databasePassword(), "tavo");
  settings::setProgramDir("");
}

TEST(SchemaSettings, ShippedFileMatchesTheDefaults) {
  // The program folder without the file must behave as with the shipped one.
  const char* source = std::getenv("TORVANE_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  Settings shipped = Settings::load(std::string(source) + "/data");
  const char* keys[] = {settings::key::ProductLine,
                        settings::key::UpdateNumberAddress,
                        settings::key::RegionalSettingsPageAddress,
                        settings::key::VideoLecturesAddress,
                        settings::key::QorvelPageAddress,
                        settings::key::MakerWebAddress,
                        settings::key::MakerTelephone,
                        settings::key::CalculatorProgram,
                        settings::key::DatabasePassword};
  for (auto* key : keys) EXPECT_EQ(shipped.value(key), Settings::defaultValue(key)) << key;
  EXPECT_EQ(shipped.databasePassword(), "tavo");
  EXPECT_EQ(shipped.updateNumberAddress(), "");
  for (auto* key : {settings::key::RegionalSettingsPageAddress, settings::key::VideoLecturesAddress,
                    settings::key::QorvelPageAddress, settings::key::MakerWebAddress})
    EXPECT_NE(shipped.value(key).find("example.com"), std::string::npos) << key;
}

}  // namespace
