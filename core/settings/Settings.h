#pragma once

// The program's settings, read from "Torvane.ini" in the program folder. A missing key gives the
// key's default; the web addresses and the database password have none (empty), so the program
// runs without the file but opens no web page. The database password is one of the settings: it
// is handed to the database layer and never written to a message, an error or a log.

#include <map>
#include <string>
#include <string_view>

namespace settings {

inline constexpr const char* kFileName = "Torvane.ini";

// Key names as they appear in the file.
namespace key {
inline constexpr const char* ProductLine = "ProductLine";
inline constexpr const char* UpdateNumberAddress = "UpdateNumberAddress";
inline constexpr const char* RegionalSettingsPageAddress = "RegionalSettingsPageAddress";
inline constexpr const char* VideoLecturesAddress = "VideoLecturesAddress";
inline constexpr const char* DrawDownVideoAddress = "DrawDownVideoAddress";
inline constexpr const char* RFAdvantageVideoAddress = "RFAdvantageVideoAddress";
inline constexpr const char* QorvelPageAddress = "QorvelPageAddress";
inline constexpr const char* MakerWebAddress = "MakerWebAddress";
inline constexpr const char* MakerTelephone = "MakerTelephone";
inline constexpr const char* CalculatorProgram = "CalculatorProgram";
inline constexpr const char* DatabasePassword = "DatabasePassword";
}  // namespace key

// File format: one "Key=Value" a line; blanks around key and value are dropped; a value in
// double quotes keeps its blanks; lines starting with ";" or "#" and "[section]" lines are
// skipped; key names compare without regard to case; the last line of a key wins.
class Settings {
 public:
  // Every key at its default.
  Settings() = default;
  static Settings parse(std::string_view text);
  // Reads "Torvane.ini" in the folder; a missing or unreadable file gives the defaults.
  static Settings load(const std::string& programDir);
  // Whether load() found and read the file.
  bool fileRead() const { return read_; }

  // The value of a key, or its default when the file does not set it ("" for unknown keys).
  std::string value(std::string_view key) const;
  static std::string defaultValue(std::string_view key);

  std::string productLine() const { return value(key::ProductLine); }
  std::string updateNumberAddress() const { return value(key::UpdateNumberAddress); }
  std::string regionalSettingsPageAddress() const {
    return value(key::RegionalSettingsPageAddress);
  }
  std::string videoLecturesAddress() const { return value(key::VideoLecturesAddress); }
  // The draw-down annuity's video help.
  std::string drawDownVideoAddress() const { return value(key::DrawDownVideoAddress); }
  std::string qorvelPageAddress() const { return value(key::QorvelPageAddress); }
  std::string makerWebAddress() const { return value(key::MakerWebAddress); }
  std::string makerTelephone() const { return value(key::MakerTelephone); }
  // The program the Calculator command starts: the one the file names, else this desktop's
  // calculator (see desktopCalculator); "" when there is none.
  std::string calculatorProgram() const;
  std::string databasePassword() const { return value(key::DatabasePassword); }

 private:
  std::map<std::string, std::string> values_;  // lower-case key -> value
  bool read_ = false;
};

// The calculators tried, in this order, when "Torvane.ini" names none.
inline constexpr const char* kDesktopCalculators[] = {"gnome-calculator", "kcalc", "galculator",
                                                      "mate-calc", "xcalc"};
// The first of kDesktopCalculators that is an executable file in a folder of `searchPath` (folders
// separated by ":", as in PATH); "" when none is.
std::string desktopCalculator(std::string_view searchPath);

// The program folder (the executable's folder), set once at start-up; reading the settings
// file there. Until it is set the program folder is "" and every setting has its default.
void setProgramDir(const std::string& dir);
const std::string& programDir();
const Settings& current();

}  // namespace settings
