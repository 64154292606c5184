/*
 * readNumber gathers the characters of a leading number into a compact string and hands that to
 * std::from_chars. Both numberText overloads share one template built on std::to_chars in fixed
 * notation.
 */
#include "core/value/NumberText.h"

#include <charconv>
#include <cmath>

namespace tv {

double readNumber(std::string_view text) {
  // Gather the characters that form a number, skipping blanks anywhere before or inside it.
  std::string digits;
  bool seenDigit = false, seenPoint = false, seenSign = false, seenExp = false;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t') continue;
    if (c >= '0' && c <= '9') {
      digits += c;
      seenDigit = true;
    } else if ((c == '-' || c == '+') && !seenSign && !seenDigit && !seenPoint) {
      digits += c;
      seenSign = true;
    } else if (c == '.' && !seenPoint && !seenExp) {
      digits += c;
      seenPoint = true;
    } else if ((c == 'e' || c == 'E') && seenDigit && !seenExp) {
      // An exponent counts only when digits follow it.
      size_t j = i + 1;
      std::string exp = "e";
      if (j < text.size() && (text[j] == '-' || text[j] == '+')) exp += text[j++];
      size_t k = j;
      while (k < text.size() && text[k] >= '0' && text[k] <= '9') exp += text[k++];
      // An "e" with no digits after it ends the number, so "12e" and "12e+" both read 12.
      if (k == j) break;
      digits += exp;
      seenExp = true;
      i = k - 1;
    } else {
      break;
    }
  }
  if (!seenDigit) return 0;
  double value = 0;
  const char* first = digits.data();
  // from_chars takes no leading plus sign, so it is stepped over. A number too large for a double,
  // such as "1e999", makes from_chars fail and reads 0.
  if (*first == '+') ++first;
  auto res = std::from_chars(first, digits.data() + digits.size(), value);
  if (res.ec != std::errc()) return 0;
  return value;
}

namespace {
template <typename T>
std::string shortestText(T value) {
  if (value == 0) return "0";  // also turns -0 into "0"
  if (!std::isfinite(value)) return "0";
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}
}  // namespace

std::string numberText(double value) {
  return shortestText(value);
}
std::string numberText(float value) {
  return shortestText(value);
}

}  // namespace tv
