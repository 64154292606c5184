#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tv {

// A value of variable kind, as held by the client record's variant members, the projection
// series and every database field. Reading Null as a number raises error 94; Empty reads as 0
// or "".
class Variant {
 public:
  enum class Kind { Empty, Null, Boolean, Int16, Int32, Single, Double, Date, Text };

  Variant() = default;
  Variant(bool v) : kind_(Kind::Boolean), num_(v ? -1 : 0) {}
  Variant(int16_t v) : kind_(Kind::Int16), num_(v) {}
  Variant(int32_t v) : kind_(Kind::Int32), num_(v) {}
  Variant(float v) : kind_(Kind::Single), num_(v) {}
  Variant(double v) : kind_(Kind::Double), num_(v) {}
  Variant(std::string v) : kind_(Kind::Text), text_(std::move(v)) {}
  Variant(const char* v) : kind_(Kind::Text), text_(v) {}
  // Plain int values are 32-bit whole numbers (int32_t); use int16_t{} for a 16-bit one.
  Variant(int64_t v) : kind_(Kind::Double), num_(static_cast<double>(v)) {}

  static Variant null() {
    Variant v;
    v.kind_ = Kind::Null;
    return v;
  }
  // A day number counted from 30 December 1899.
  static Variant date(double day) {
    Variant v;
    v.kind_ = Kind::Date;
    v.num_ = day;
    return v;
  }

  Kind kind() const { return kind_; }
  bool isEmpty() const { return kind_ == Kind::Empty; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isText() const { return kind_ == Kind::Text; }
  bool isNumeric() const;  // a number, a boolean or a date

  // Numbers: Empty reads 0; Null raises 94; text is read as the program reads number text
  // ("." decimal point, leading number, none gives 0).
  double toDouble() const;
  float toSingle() const;
  // Whole numbers round halves to the even neighbour; out of range raises error 6.
  int16_t toInt16() const;
  int32_t toInt32() const;
  // Text: Empty and Null give ""; numbers as the shortest text that reads back the same
  // ("12.5", "-3", "0.1"); a date as dd/mm/yyyy.
  std::string toText() const;

  // Same kind and same value (Empty equals Empty, Null equals Null).
  bool operator==(const Variant& other) const;

 private:
  Kind kind_ = Kind::Empty;
  double num_ = 0;
  std::string text_;
};

// Whole-number rounding used wherever a value lands in a whole-number member or column.
double roundHalfEven(double value);

}  // namespace tv
