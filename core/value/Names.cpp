/*
 * Case folding covers only the ASCII letters A to Z, so every other byte, including those of
 * accented or multibyte letters, must match exactly.
 */
#include "core/value/Names.h"

#include <algorithm>

namespace tv {
namespace {

char lowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string lowerName(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), lowerLetter);
  return out;
}

bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return lowerLetter(x) == lowerLetter(y); });
}

}  // namespace tv
