#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// How a value type is kept in a stored entry {"type": <name>, "value": <json>} and read back.
// A new storable type (a whole record, say) only needs a specialisation with a type name and
// the two conversions; the file format stays the same. FromJson gives nothing when the JSON
// cannot be read as the type.
template <typename T>
struct TypedValue;

template <>
struct TypedValue<bool> {
  static constexpr std::string_view kTypeName = "bool";
  static nlohmann::json ToJson(bool value) { return value; }
  static std::optional<bool> FromJson(const nlohmann::json& json);
};

template <>
struct TypedValue<int> {
  static constexpr std::string_view kTypeName = "int";
  static nlohmann::json ToJson(int value) { return value; }
  static std::optional<int> FromJson(const nlohmann::json& json);
};

// JSON has no NaN or infinities, so those are kept as the strings "NaN", "Infinity" and
// "-Infinity"; every float round-trips exactly.
template <>
struct TypedValue<float> {
  static constexpr std::string_view kTypeName = "float";
  static nlohmann::json ToJson(float value);
  static std::optional<float> FromJson(const nlohmann::json& json);
};

template <>
struct TypedValue<std::string> {
  static constexpr std::string_view kTypeName = "string";
  static nlohmann::json ToJson(const std::string& value) { return value; }
  static std::optional<std::string> FromJson(const nlohmann::json& json);
};

// A whole record: any class with nlohmann to_json/from_json (a struct, a list of them). A
// from_json that throws, for any reason, means the stored value cannot be read as the record.
template <typename T>
concept JsonRecord = std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                     requires(nlohmann::json & json, const T& value) {
  json = value;
  { std::as_const(json).template get<T>() } -> std::same_as<T>;
};

template <JsonRecord T>
struct TypedValue<T> {
  static constexpr std::string_view kTypeName = "record";
  static nlohmann::json ToJson(const T& value) { return value; }
  static std::optional<T> FromJson(const nlohmann::json& json) {
    try {
      return json.get<T>();
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
};

template <typename T>
concept StorableValue = requires(const T& value, const nlohmann::json& json) {
  { TypedValue<T>::kTypeName } -> std::convertible_to<std::string_view>;
  { TypedValue<T>::ToJson(value) } -> std::same_as<nlohmann::json>;
  { TypedValue<T>::FromJson(json) } -> std::same_as<std::optional<T>>;
};

template <StorableValue T>
nlohmann::json EncodeEntry(const T& value) {
  return nlohmann::json{{"type", std::string(TypedValue<T>::kTypeName)},
                        {"value", TypedValue<T>::ToJson(value)}};
}

// The entry's type name, or an empty view when the entry has no readable type.
std::string_view EntryTypeName(const nlohmann::json& entry);

// Nothing when the entry is malformed or holds another type.
template <StorableValue T>
std::optional<T> DecodeEntry(const nlohmann::json& entry) {
  if (EntryTypeName(entry) != TypedValue<T>::kTypeName) return std::nullopt;
  auto value = entry.find("value");
  if (value == entry.end()) return std::nullopt;
  return TypedValue<T>::FromJson(*value);
}

}  // namespace engine
