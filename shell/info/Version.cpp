/*
 * Turns the build's version numbers into the version value, the version label and the number the
 * update check compares.
 */
#include "shell/info/Version.h"

#include <cstdio>

#include "core/value/NumberText.h"

namespace info {

Version programVersion() {
  return {TORVANE_VERSION_MAJOR, TORVANE_VERSION_MINOR, TORVANE_VERSION_PATCH};
}

std::string versionLabel(const Version& v) {
  char text[64];
  // 64 bytes hold the label even with three full-width int values: at most 44 characters.
  std::snprintf(text, sizeof text, "Version: %d.%02d.%03d", v.major, v.minor, v.revision);
  return text;
}

double programNumber(const Version& v) {
  // Major 3 and minor 12 make the text "3.12", read by tv::readNumber like other numbers in the
  // program.
  return tv::readNumber(std::to_string(v.major) + "." + std::to_string(v.minor));
}

}  // namespace info
