/*
 * Turns texts and numbers into localized strings and fills composite patterns such as "{0:0.0}".
 * FormatWith walks the pattern and hands each unescaped opening brace to WritePlaceholder, which
 * picks the argument and lets FormatArg::WriteTo append it; FormatNumber goes straight to WriteTo.
 * A non-empty specifier is parsed into a NumberPattern, the number is split into decimal digit
 * strings, and WriteDigits joins them with the sign and the culture's separators. Refusals travel
 * back as nullopt or false, and the two entry points log them and write a fallback.
 */
#include "engine/localization/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include "engine/log/log.h"

namespace engine {
namespace {

// What a numeric specifier asks for.
struct NumberPattern {
  int minIntegerDigits = 1;
  int minFractionDigits = 0;
  int maxFractionDigits = 0;
  bool grouped = false;
};

// Reads the first character unchecked, so the specifier must not be empty; WriteTo deals with the
// empty one before calling. "#,##0.0#" gives grouping, at least one integer digit and one to two
// fraction digits.
std::optional<NumberPattern> ParseNumberPattern(std::string_view specifier) {
  NumberPattern pattern;
  if (specifier[0] == 'N' || specifier[0] == 'n') {
    std::string_view digits = specifier.substr(1);
    int decimals = digits.empty() ? 2 : 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), decimals);
    if (error != std::errc() || end != digits.data() + digits.size() || decimals > 15) {
      return std::nullopt;
    }
    pattern.minFractionDigits = pattern.maxFractionDigits = decimals;
    pattern.grouped = true;
    return pattern;
  }
  const std::size_t point = specifier.find('.');
  const std::string_view integer = specifier.substr(0, point);
  // Only a '0' asks for an integer digit here, so "#.##" writes 0.5 without a leading zero, while
  // "0.##" keeps it.
  pattern.minIntegerDigits = 0;
  for (char c : integer) {
    if (c == '0') {
      ++pattern.minIntegerDigits;
    } else if (c == ',') {
      pattern.grouped = true;
    } else if (c != '#') {
      return std::nullopt;
    }
  }
  if (point == std::string_view::npos) return pattern;
  const std::string_view fraction = specifier.substr(point + 1);
  for (std::size_t i = 0; i < fraction.size(); ++i) {
    if (fraction[i] == '0') {
      pattern.minFractionDigits = static_cast<int>(i) + 1;
    } else if (fraction[i] != '#') {
      return std::nullopt;
    }
  }
  pattern.maxFractionDigits = static_cast<int>(fraction.size());
  return pattern;
}

// A number as decimal digits before and after the point, without its sign.
struct Digits {
  std::string integer;
  std::string fraction;
};

// Adds one unit in the last place of integer+fraction.
void RoundUp(Digits& digits) {
  // Both parts are joined so that a carry can cross the point: 9.9 becomes "99", then "00", then
  // "100". The fraction keeps its length in the split below, so the extra digit goes to the
  // integer part, giving "10" and "0".
  std::string all = digits.integer + digits.fraction;
  int i = static_cast<int>(all.size()) - 1;
  while (i >= 0 && all[i] == '9') all[i--] = '0';
  if (i < 0) {
    all.insert(all.begin(), '1');
  } else {
    ++all[i];
  }
  digits.integer = all.substr(0, all.size() - digits.fraction.size());
  digits.fraction = all.substr(digits.integer.size());
}

// The magnitude with `decimals` fraction digits, taken from its first `significant` digits and
// rounded half away from zero.
Digits RoundedDigits(double magnitude, int significant, int decimals) {
  Digits digits{"0", ""};
  if (magnitude != 0) {
    char buffer[64];
    // %e writes one digit before the point, so significant - 1 follow it. Rounding then works on
    // this text, not on the binary value: 2.675 reads "2.67500000000000e+00", where the digit
    // after "67" is a plain 5, and ends as 2.68.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
    const std::string_view text(buffer);
    const std::size_t e = text.find('e');
    std::string mantissa(1, text[0]);
    mantissa += text.substr(2, e - 2);
    const int exponent = std::atoi(buffer + e + 1);
    if (exponent >= 0) {
      mantissa.resize(std::max<std::size_t>(mantissa.size(), exponent + 1), '0');
      digits.integer = mantissa.substr(0, exponent + 1);
      digits.fraction = mantissa.substr(exponent + 1);
    } else {
      // 0.05 has exponent -2, so one zero goes in front and the fraction starts with "05".
      digits.fraction = std::string(-exponent - 1, '0') + mantissa;
    }
  }
  if (static_cast<int>(digits.fraction.size()) > decimals) {
    const bool up = digits.fraction[decimals] >= '5';
    digits.fraction.resize(decimals);
    if (up) RoundUp(digits);
  }
  digits.fraction.resize(decimals, '0');
  return digits;
}

void Group(std::string& integer, std::string_view separator) {
  std::string grouped;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    // Counts from the right: in "1234567" a separator falls before index 1 and index 4, where 6
    // and 3 digits remain.
    if (i > 0 && (integer.size() - i) % 3 == 0) grouped += separator;
    grouped += integer[i];
  }
  integer = std::move(grouped);
}

void WriteDigits(std::string& out, bool negative, Digits digits, const NumberPattern& pattern,
                 const NumberCulture& culture) {
  // RoundedDigits fills the fraction up to the maximum; zeros beyond the minimum go here, so 2.50
  // under "0.##" ends as 2.5.
  while (static_cast<int>(digits.fraction.size()) > pattern.minFractionDigits &&
         digits.fraction.back() == '0') {
    digits.fraction.pop_back();
  }
  const std::size_t firstNonZero = digits.integer.find_first_not_of('0');
  // For a lone "0" the search gives npos; the min then erases the whole text, and the padding
  // below puts back as many zeros as the pattern demands.
  digits.integer.erase(0, std::min(firstNonZero, digits.integer.size()));
  if (static_cast<int>(digits.integer.size()) < pattern.minIntegerDigits) {
    digits.integer.insert(0, pattern.minIntegerDigits - digits.integer.size(), '0');
  }
  // Judged after rounding and before grouping adds separators: -0.04 under "0.0" has become "0.0"
  // by now and loses its minus.
  const bool zero = (digits.integer + digits.fraction).find_first_not_of('0') == std::string::npos;
  if (pattern.grouped) Group(digits.integer, culture.groupSeparator);
  if (negative && !zero) out += '-';
  out += digits.integer;
  if (!digits.fraction.empty()) {
    out += culture.decimalSeparator;
    out += digits.fraction;
  }
}

template <typename Float>
void WritePlainFloat(std::string& out, Float value, const NumberCulture& culture) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  // to_chars without a precision gives the shortest text that reads back as the same Float. The
  // type matters: 0.1f gives 0.1, where its value widened to double would give a long tail of
  // digits.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  for (const char* p = buffer; p != result.ptr; ++p) {
    if (*p == '.') {
      out += culture.decimalSeparator;
    } else {
      out += *p == 'e' ? 'E' : *p;
    }
  }
}

template <typename Float>
void WriteFloat(std::string& out, Float value, const NumberPattern& pattern,
                const NumberCulture& culture) {
  if (!std::isfinite(value)) {
    WritePlainFloat(out, value, culture);
    return;
  }
  // Widening a float to double exposes digits past its precision: 0.1f becomes 0.10000000149...,
  // and 7 significant digits cut that tail off.
  constexpr int kSignificant = std::is_same_v<Float, float> ? 7 : 15;
  WriteDigits(
      out, std::signbit(value),
      RoundedDigits(std::fabs(static_cast<double>(value)), kSignificant, pattern.maxFractionDigits),
      pattern, culture);
}

void WriteWhole(std::string& out, bool negative, unsigned long long magnitude,
                const NumberPattern& pattern, const NumberCulture& culture) {
  WriteDigits(out, negative, Digits{std::to_string(magnitude), ""}, pattern, culture);
}

// Subtracts in unsigned arithmetic because negating the smallest long long would overflow; for
// that value it yields 9223372036854775808.
unsigned long long Magnitude(long long value) {
  return value < 0 ? 0ull - static_cast<unsigned long long>(value)
                   : static_cast<unsigned long long>(value);
}

// Writes the placeholder starting at pattern[open] (a '{'); returns the index past its '}', or
// nothing when it is malformed or cannot be written.
std::optional<std::size_t> WritePlaceholder(std::string& out, std::string_view pattern,
                                            std::size_t open, std::span<const FormatArg> args,
                                            const NumberCulture& culture) {
  const std::size_t close = pattern.find('}', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view body = pattern.substr(open + 1, close - open - 1);
  const std::size_t colon = body.find(':');
  const std::string_view indexText = body.substr(0, colon);
  std::size_t index = 0;
  auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
  // The whole index text must be a number, so "{ 0}", "{-1}" and "{0,5}" are refused, as is an
  // index past the last argument.
  if (indexText.empty() || error != std::errc() || end != indexText.data() + indexText.size() ||
      index >= args.size()) {
    return std::nullopt;
  }
  const std::string_view specifier =
      colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
  // Filled apart from out, so a refused placeholder leaves no partial text before FormatWith
  // writes it verbatim.
  std::string written;
  if (!args[index].WriteTo(written, specifier, culture)) return std::nullopt;
  out += written;
  return close + 1;
}

}  // namespace

bool FormatArg::WriteTo(std::string& out, std::string_view specifier,
                        const NumberCulture& culture) const {
  if (const auto* text = std::get_if<std::string>(&value_)) {
    out += *text;
    return true;
  }
  if (specifier.empty()) {
    if (const auto* whole = std::get_if<long long>(&value_)) {
      out += std::to_string(*whole);
    } else if (const auto* positive = std::get_if<unsigned long long>(&value_)) {
      out += std::to_string(*positive);
    } else if (const auto* number = std::get_if<double>(&value_)) {
      WritePlainFloat(out, *number, culture);
    } else {
      WritePlainFloat(out, std::get<float>(value_), culture);
    }
    return true;
  }
  const std::optional<NumberPattern> pattern = ParseNumberPattern(specifier);
  if (!pattern) return false;
  if (const auto* whole = std::get_if<long long>(&value_)) {
    WriteWhole(out, *whole < 0, Magnitude(*whole), *pattern, culture);
  } else if (const auto* positive = std::get_if<unsigned long long>(&value_)) {
    WriteWhole(out, false, *positive, *pattern, culture);
  } else if (const auto* number = std::get_if<double>(&value_)) {
    WriteFloat(out, *number, *pattern, culture);
  } else {
    WriteFloat(out, std::get<float>(value_), *pattern, culture);
  }
  return true;
}

std::string FormatNumber(double value, std::string_view specifier, std::string_view locale) {
  const NumberCulture& culture = NumberCulture::For(locale);
  std::string out;
  if (!FormatArg(value).WriteTo(out, specifier, culture)) {
    Log::Warning("FormatNumber: unknown format \"" + std::string(specifier) + "\"");
    // The empty specifier takes the plain branch, which cannot fail. out is still empty here,
    // because a rejected pattern is found before anything is appended.
    FormatArg(value).WriteTo(out, {}, culture);
  }
  return out;
}

std::string FormatWith(const NumberCulture& culture, std::string_view pattern,
                       std::span<const FormatArg> args) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Escapes are tested before placeholders, so "{{0}}" becomes "{0}" without a look at the
    // arguments.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      if (std::optional<std::size_t> next = WritePlaceholder(out, pattern, i, args, culture)) {
        i = *next;
        continue;
      }
    }
    // Reached by a lone '}' and by a '{' that WritePlaceholder refused. An unclosed '{' has no '}'
    // to find, so the min takes everything to the end of the pattern and the loop stops.
    if (c == '{' || c == '}') {
      // Written as it stands, up to and with its closing brace.
      const std::size_t end = c == '{' ? std::min(pattern.find('}', i), pattern.size() - 1) : i;
      Log::Warning("Format: cannot fill \"" + std::string(pattern.substr(i, end - i + 1)) +
                   "\" in \"" + std::string(pattern) + "\" with " + std::to_string(args.size()) +
                   " argument(s)");
      out += pattern.substr(i, end - i + 1);
      i = end + 1;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace engine
