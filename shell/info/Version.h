#pragma once

// The running version and the texts made from it. Plain C++.

#include <string>

namespace info {

struct Version {
  int major = 0;
  int minor = 0;
  int revision = 0;
};

// The version of this build (the project's VERSION).
Version programVersion();

// "Version: " and the major number, the minor number with two digits and the revision with
// three: 3.5.12 gives "Version: 3.05.012".
std::string versionLabel(const Version& v);

// The number the update check compares with the published one: the major number, a point and
// the minor number as written, without leading zeros (3.5 gives 3.5, 3.12 gives 3.12).
double programNumber(const Version& v);

}  // namespace info
