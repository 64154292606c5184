/*
 * Keeps the program's settings in a map keyed by lower-cased names, read once from the settings
 * file in the program folder. A lookup returns the map's value, else a built-in default, else "".
 * setProgramDir records the folder and loads the file into one function-local State, and current()
 * hands out that State's Settings. Until setProgramDir is called, current() holds an empty map, so
 * every key gives its default.
 */
#include "core/settings/Settings.h"

#include "core/value/Names.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace settings {

namespace {

// Drops spaces, tabs, CR and LF at both ends; text made only of these gives an empty view.
std::string_view trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

struct Default {
  const char* key;
  const char* value;
};

// What a key holds when "Torvane.ini" does not set it. Web addresses and the database password
// come only from the file: without it there is no address to open and no password. The
// calculator's default is looked for on the path (defaultValue).
const Default kDefaults[] = {
    {key::ProductLine, "Torvane Financial Planner - Torvane Software (South Africa)"},
    {key::MakerTelephone, "+27 11 555 0100"},
};

struct State {
  std::string dir;
  Settings settings;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

// Splits each line at its first "=", so a value may itself contain "=". Surrounding quotes are
// removed only when both ends are quotes: Key = "a b" stores "a b" under "key", while a lone " is
// kept. A later line for the same key overwrites the earlier one.
Settings Settings::parse(std::string_view text) {
  Settings result;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::string_view view = trim(line);
    if (view.empty() || view.front() == ';' || view.front() == '#' || view.front() == '[') continue;
    size_t eq = view.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view name = trim(view.substr(0, eq));
    std::string_view value = trim(view.substr(eq + 1));
    if (name.empty()) continue;
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    result.values_[tv::lowerName(name)] = std::string(value);
  }
  return result;
}

Settings Settings::load(const std::string& programDir) {
  const std::filesystem::path path = std::filesystem::path(programDir) / kFileName;
  std::error_code ec;
  // Only a regular file is read: a named pipe in its place would keep the start waiting.
  if (!std::filesystem::is_regular_file(path, ec)) return Settings();
  // Binary mode keeps any CR at the ends of lines, and parse's trim removes it.
  std::ifstream file(path, std::ios::binary);
  if (!file) return Settings();
  std::ostringstream text;
  text << file.rdbuf();
  Settings result = parse(text.str());
  // Set only here, after the file was opened and read; every early return leaves fileRead() false.
  result.read_ = true;
  return result;
}

// A key present in the file with an empty value returns "", not its default.
std::string Settings::value(std::string_view key) const {
  auto found = values_.find(tv::lowerName(key));
  if (found != values_.end()) return found->second;
  return defaultValue(key);
}

// So a CalculatorProgram line with an empty value still falls back to the calculator found on the
// path.
std::string Settings::calculatorProgram() const {
  std::string named = value(key::CalculatorProgram);
  return named.empty() ? defaultValue(key::CalculatorProgram) : named;
}

std::string Settings::defaultValue(std::string_view key) {
  std::string wanted = tv::lowerName(key);
  if (wanted == tv::lowerName(key::CalculatorProgram)) {
    // An unset PATH is searched as empty, which finds no calculator and gives "".
    const char* path = std::getenv("PATH");
    return desktopCalculator(path == nullptr ? "" : path);
  }
  for (auto& d : kDefaults)
    if (tv::lowerName(d.key) == wanted) return d.value;
  return {};
}

// The outer loop runs over programs, so a program earlier in the list wins even when a later one
// sits in an earlier folder. Empty folder entries such as those from "::" are skipped. The bare
// program name is returned, not its path.
std::string desktopCalculator(std::string_view searchPath) {
  for (const char* program : kDesktopCalculators) {
    std::string_view rest = searchPath;
    while (true) {
      const size_t colon = rest.find(':');
      std::string_view folder = rest.substr(0, colon);
      if (!folder.empty()) {
        const std::filesystem::path file = std::filesystem::path(folder) / program;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0)
          return program;
      }
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return {};
}

// Each call reloads the file and replaces whatever settings were held before.
void setProgramDir(const std::string& dir) {
  state().dir = dir;
  state().settings = Settings::load(dir);
}

const std::string& programDir() {
  return state().dir;
}

const Settings& current() {
  return state().settings;
}

}  // namespace settings
