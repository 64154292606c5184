#pragma once

// Names of tables, fields, settings and files are compared as the database engine compares
// them: without regard to the case of the letters A to Z.

#include <string>
#include <string_view>

namespace tv {

// The name with A to Z made lower case; other characters as they are.
std::string lowerName(std::string_view name);

// Whether the two names are the same but for the case of their letters.
bool sameName(std::string_view a, std::string_view b);

}  // namespace tv
