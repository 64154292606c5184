#include "core/value/Mask.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/value/NumberText.h"

namespace tv {

namespace {

bool isPlaceholder(char c) {
  return c == '#' || c == '0';
}

// A non-negative decimal number as digit strings: the whole part without leading zeros ("" for
// zero) and the fraction.
struct Decimal {
  std::string whole;
  std::string fraction;
};

// The shortest decimal digits that read back as |value|, with the point moved `shift` places
// right. Working on those digits rather than on the binary value makes 1.005 round as the 1.005
// the user sees, and makes "%" an exact shift instead of a multiplication.
Decimal decimalDigits(double value, int shift) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buf, res.ptr - buf);
  const size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                  exponent);
  // Digits before the point.
  const int point = exponent + 1 + shift;
  Decimal d;
  if (point <= 0) {
    d.fraction = std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    d.whole = digits + std::string(point - digits.size(), '0');
  } else {
    d.whole = digits.substr(0, point);
    d.fraction = digits.substr(point);
  }
  const size_t firstNonZero = d.whole.find_first_not_of('0');
  d.whole = firstNonZero == std::string::npos ? "" : d.whole.substr(firstNonZero);
  return d;
}

// Rounds to `decimals` places: halves go to the even neighbour when rounding to a whole number,
// away from zero otherwise.
void roundTo(Decimal& d, size_t decimals) {
  std::string rest = d.fraction.size() > decimals ? d.fraction.substr(decimals) : "";
  d.fraction.resize(decimals, '0');
  if (rest.empty()) return;
  bool up = rest[0] > '5';
  if (rest[0] == '5') {
    const bool exactHalf = rest.find_first_not_of('0', 1) == std::string::npos;
    if (!exactHalf || decimals > 0)
      up = true;
    else
      up = !d.whole.empty() && (d.whole.back() - '0') % 2 == 1;
  }
  if (!up) return;
  std::string all = d.whole + d.fraction;
  int i = static_cast<int>(all.size()) - 1;
  for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
  if (i < 0)
    all.insert(all.begin(), '1');
  else
    ++all[i];
  d.whole = all.substr(0, all.size() - decimals);
  d.fraction = all.substr(all.size() - decimals);
}

}  // namespace

std::string formatMask(double value, std::string_view mask) {
  if (mask.empty()) return numberText(value);
  if (!std::isfinite(value)) value = 0;  // as numberText shows it

  const size_t pointAt = mask.find('.');
  const std::string_view wholeMask = mask.substr(0, pointAt);
  const std::string_view fractionMask =
      pointAt == std::string_view::npos ? std::string_view{} : mask.substr(pointAt + 1);
  size_t decimals = 0;
  for (char c : fractionMask) decimals += isPlaceholder(c);
  const bool percent = mask.find('%') != std::string_view::npos;

  Decimal d = decimalDigits(value, percent ? 2 : 0);
  roundTo(d, decimals);
  const bool negative =
      value < 0 && (!d.whole.empty() || d.fraction.find_first_not_of('0') != std::string::npos);

  // Whole part, right to left: digits fill the placeholders from the right; a "0" placeholder
  // makes every placeholder to its right show a digit; literals (blanks included) always print.
  size_t placeholders = 0, firstZero = std::string_view::npos;
  for (size_t i = 0; i < wholeMask.size(); ++i) {
    if (!isPlaceholder(wholeMask[i])) continue;
    if (wholeMask[i] == '0' && firstZero == std::string_view::npos) firstZero = placeholders;
    ++placeholders;
  }
  // Placeholders counted from the left that show a digit.
  const size_t shownFrom =
      std::min(firstZero, placeholders - std::min(placeholders, d.whole.size()));
  std::string out;
  size_t k = 0;  // placeholder index from the left
  const size_t extra = d.whole.size() > placeholders ? d.whole.size() - placeholders : 0;
  // The mask's grouping: the character after its first group of placeholders, when more
  // placeholders follow it, and the size of that first group.
  char separator = 0;
  size_t firstGroup = 0;
  {
    size_t i = wholeMask.find_first_of("#0");
    for (; i < wholeMask.size() && isPlaceholder(wholeMask[i]); ++i) ++firstGroup;
    if (i < wholeMask.size() && wholeMask.find_first_of("#0", i) != std::string_view::npos)
      separator = wholeMask[i];
  }
  for (char c : wholeMask) {
    if (!isPlaceholder(c)) {
      out += c;
      continue;
    }
    // Digits that do not fit the mask go in front of its first placeholder; where the mask
    // groups its digits, they and the first group's digits continue the grouping in threes.
    if (k == 0 && extra > 0) {
      if (separator == 0) {
        out += d.whole.substr(0, extra);
      } else {
        const std::string head = d.whole.substr(0, extra + firstGroup);
        for (size_t i = 0; i < head.size(); ++i) {
          if (i > 0 && (head.size() - i) % 3 == 0) out += separator;
          out += head[i];
        }
      }
    }
    if (extra > 0 && separator != 0 && k < firstGroup) {
      ++k;  // printed with the extra digits
      continue;
    }
    if (k >= shownFrom) {
      const size_t fromRight = placeholders - 1 - k;
      out += fromRight < d.whole.size() ? d.whole[d.whole.size() - 1 - fromRight] : '0';
    }
    ++k;
  }
  if (placeholders == 0) out += d.whole;  // a mask without whole digits still shows them

  if (pointAt != std::string_view::npos) {
    out += '.';
    // A "#" after the point shows its digit only up to the last significant digit or the last
    // "0" placeholder.
    size_t lastShown = 0;  // one past the last fraction digit that shows
    for (size_t j = 0; j < decimals; ++j)
      if (d.fraction[j] != '0') lastShown = j + 1;
    size_t j = 0;
    for (char c : fractionMask) {
      if (!isPlaceholder(c)) continue;
      ++j;
      if (c == '0') lastShown = std::max(lastShown, j);
    }
    j = 0;
    for (char c : fractionMask) {
      if (!isPlaceholder(c)) {
        out += c;
        continue;
      }
      if (j < lastShown) out += d.fraction[j];
      ++j;
    }
  }
  // The sign stands against the number, after any blanks the mask prints in front of it.
  if (negative) out.insert(std::min(out.find_first_of("0123456789."), out.size()), 1, '-');
  return out;
}

}  // namespace tv
