#include "core/value/Variant.h"

#include <cmath>
#include <limits>

#include "core/value/AppError.h"
#include "core/value/Dates.h"
#include "core/value/NumberText.h"

namespace tv {

double roundHalfEven(double value) {
  // nearbyint follows the default rounding mode, which is to the nearest, ties to even.
  return std::nearbyint(value);
}

// Empty, Null and Text are not numeric, even a text that would read as a number.
bool Variant::isNumeric() const {
  switch (kind_) {
    case Kind::Boolean:
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Single:
    case Kind::Double:
    case Kind::Date:
      return true;
    default:
      return false;
  }
}

double Variant::toDouble() const {
  switch (kind_) {
    case Kind::Empty:
      return 0;
    case Kind::Null:
      throw AppError(err::InvalidUseOfNull, "Invalid use of Null");
    case Kind::Text:
      return readNumber(text_);
    default:
      return num_;
  }
}

float Variant::toSingle() const {
  return static_cast<float>(toDouble());
}

int16_t Variant::toInt16() const {
  const double r = roundHalfEven(toDouble());
  // The test is written negated so that a NaN, which fails every comparison, also raises Overflow.
  // 2.5 rounds to 2, and 32767.5 rounds to 32768, which overflows.
  if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
    throw AppError(err::Overflow, "Overflow");
  return static_cast<int16_t>(r);
}

int32_t Variant::toInt32() const {
  const double r = roundHalfEven(toDouble());
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
    throw AppError(err::Overflow, "Overflow");
  return static_cast<int32_t>(r);
}

std::string Variant::toText() const {
  switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
      return "";
    case Kind::Text:
      return text_;
    case Kind::Boolean:
      // True is stored as -1, but any non-zero number shows as True.
      return num_ != 0 ? "True" : "False";
    case Kind::Date:
      // The fraction of the day is floored away, so day 0.75 and day 0 both show 30/12/1899.
      return formatDate(static_cast<int>(std::floor(num_)));
    case Kind::Single:
      // Show a single as the single it is, not as the double it widens to.
      return numberText(static_cast<float>(num_));
    default:
      return numberText(num_);
  }
}

bool Variant::operator==(const Variant& other) const {
  // Kinds must match, so Int16 5 and Double 5 differ; text compares byte for byte, case included.
  if (kind_ != other.kind_) return false;
  if (kind_ == Kind::Text) return text_ == other.text_;
  return num_ == other.num_;
}

}  // namespace tv
