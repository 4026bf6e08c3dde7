#include "puzzle/content_json.h"

#include <optional>

#include "engine/platform/regular_file.h"
#include "puzzle/content_error.h"

namespace lastpiece {

void ThrowContentError(const std::string& source, const std::string& reason) {
  throw ContentError(source + ": " + reason);
}

nlohmann::json ReadContentJson(const std::filesystem::path& file) {
  const std::string source = file.string();
  std::optional<std::string> text;
  try {
    text = engine::ReadRegularFile(file);
  } catch (const engine::FileReadError& e) {
    ThrowContentError(source, e.what());
  }
  if (!text) ThrowContentError(source, "file not found");
  return ParseContentJson(*text, source);
}

nlohmann::json ParseContentJson(std::string_view text, const std::string& source) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Not only syntax: a number too large for a double comes as out_of_range.
    ThrowContentError(source, std::string("malformed JSON: ") + e.what());
  }
}

const nlohmann::json& RequireMember(const nlohmann::json& object, const char* key,
                                    const std::string& where, const std::string& source) {
  if (!object.is_object()) ThrowContentError(source, where + " is not an object");
  const auto found = object.find(key);
  if (found == object.end()) ThrowContentError(source, where + " has no \"" + key + "\"");
  return *found;
}

std::string RequireString(const nlohmann::json& object, const char* key, const std::string& where,
                          const std::string& source) {
  const auto& value = RequireMember(object, key, where, source);
  if (!value.is_string()) ThrowContentError(source, where + "." + key + " is not a string");
  return value.get<std::string>();
}

double RequireNumber(const nlohmann::json& object, const char* key, const std::string& where,
                     const std::string& source) {
  const auto& value = RequireMember(object, key, where, source);
  if (!value.is_number()) ThrowContentError(source, where + "." + key + " is not a number");
  return value.get<double>();
}

}  // namespace lastpiece
