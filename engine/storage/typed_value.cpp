#include "engine/storage/typed_value.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

}  // namespace

std::optional<bool> TypedValue<bool>::FromJson(const nlohmann::json& json) {
  if (!json.is_boolean()) return std::nullopt;
  return json.get<bool>();
}

std::optional<int> TypedValue<int>::FromJson(const nlohmann::json& json) {
  if (json.is_number_unsigned()) {
    auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  if (!json.is_number_integer()) return std::nullopt;
  auto value = json.get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

nlohmann::json TypedValue<float>::ToJson(float value) {
  if (std::isnan(value)) return std::string(kNaN);
  if (std::isinf(value)) return std::string(value > 0 ? kInfinity : kNegativeInfinity);
  // Keep the shortest decimal that reads back as this float ("0.1", not "0.10000000149011612"),
  // so the file stays readable; the check guards against a double rounding on the way back.
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error == std::errc()) {
    double shortest = std::strtod(std::string(text, end).c_str(), nullptr);
    if (static_cast<float>(shortest) == value) return shortest;
  }
  return static_cast<double>(value);
}

std::optional<float> TypedValue<float>::FromJson(const nlohmann::json& json) {
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (text == kInfinity) return std::numeric_limits<float>::infinity();
    if (text == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!json.is_number()) return std::nullopt;
  double value = json.get<double>();
  // The largest float's shortest decimal lies just above it, so the test is against the point
  // halfway to the next power of two, from where a number would round to infinity: anything
  // larger is not a float that was stored here.
  const double largest = std::numeric_limits<float>::max();
  if (std::abs(value) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103)) return std::nullopt;
  if (std::abs(value) > largest) return static_cast<float>(std::copysign(largest, value));
  return static_cast<float>(value);
}

std::optional<std::string> TypedValue<std::string>::FromJson(const nlohmann::json& json) {
  if (!json.is_string()) return std::nullopt;
  return json.get<std::string>();
}

std::string_view EntryTypeName(const nlohmann::json& entry) {
  if (!entry.is_object()) return {};
  auto type = entry.find("type");
  if (type == entry.end() || !type->is_string()) return {};
  return type->get_ref<const std::string&>();
}

}  // namespace engine
