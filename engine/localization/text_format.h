#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/localization/number_culture.h"

namespace engine {

// One argument of a composite format: a text, a whole number or a floating-point number.
class FormatArg {
 public:
  FormatArg(std::string text) : value_(std::move(text)) {}
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(const char* text) : value_(std::string(text)) {}
  template <std::signed_integral T>
  FormatArg(T value) : value_(static_cast<long long>(value)) {}
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) FormatArg(T value)
      : value_(static_cast<unsigned long long>(value)) {}
  FormatArg(bool) = delete;
  FormatArg(double value) : value_(value) {}
  FormatArg(float value) : value_(value) {}

  // The argument written with a format specifier: empty for the plain form, "N<d>" for grouped
  // digits with d decimals, or a custom pattern of '0' and '#' with an optional '.' and ','
  // ("00", "0.0", "0.##", "#,##0"). Texts ignore the specifier. Returns false for a specifier
  // it cannot write.
  bool WriteTo(std::string& out, std::string_view specifier, const NumberCulture& culture) const;

 private:
  std::variant<std::string, long long, unsigned long long, double, float> value_;
};

// Writes a number with a format specifier as FormatArg::WriteTo does, in the locale's culture:
// FormatNumber(1234, "N0", "pt") is "1.234", FormatNumber(12.5, "0.0", "es") is "12,5".
// Rounding is to the nearest, halves away from zero, on the value's first 15 significant digits
// (7 for a float), so 0.05 gives 0.1 and 2.675 gives 2.68. An unknown specifier writes the
// plain form and is logged.
std::string FormatNumber(double value, std::string_view specifier, std::string_view locale);

// Composite formatting: "{0}", "{1:0.0}", "{0:00}:{1:00}", "{0:N0}"; "{{" and "}}" write a brace.
// A placeholder that is malformed, names a missing argument or has a specifier the argument
// cannot take is written as it stands and logged; formatting never throws.
std::string FormatWith(const NumberCulture& culture, std::string_view pattern,
                       std::span<const FormatArg> args);

// Composite formatting in the culture of the selected locale.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return FormatWith(NumberCulture::Current(), pattern, list);
}

}  // namespace engine
