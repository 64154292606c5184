#pragma once

#include <stdexcept>
#include <string>

namespace tv {

// An error that carries the number callers test (the database engine's numbers such as 3024 or
// 3021, or the language's such as 94 for a Null read as a number) and a description for the user.
class AppError : public std::runtime_error {
 public:
  AppError(int number, std::string description)
      : std::runtime_error(description), number_(number), description_(std::move(description)) {}

  int number() const noexcept { return number_; }
  const std::string& description() const noexcept { return description_; }

 private:
  int number_;
  std::string description_;
};

// Error numbers tested across the program.
namespace err {
inline constexpr int Overflow = 6;
inline constexpr int DllLoad = 48;  // "Error in loading DLL"
inline constexpr int TypeMismatch = 13;
inline constexpr int ObjectNotSet = 91;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int Reserved = 3000;
inline constexpr int TableExists = 3010;
inline constexpr int ObjectNotFound = 3011;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int FileNotFound = 3024;
inline constexpr int AutoIncrementTwice = 3090;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int FieldExists = 3191;
inline constexpr int DatabaseInUse = 3196;
inline constexpr int DatabaseExists = 3204;
inline constexpr int ItemNotFound = 3265;
inline constexpr int IndexExists = 3284;
inline constexpr int UnrecognizedFormat = 3343;
inline constexpr int FileDialogCancelled = 32755;
}  // namespace err

}  // namespace tv
