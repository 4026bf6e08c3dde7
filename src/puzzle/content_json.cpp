/*
 * Reads content files as JSON and checks each value's presence and type before handing it out.
 * Failures of reading, parsing and shape all leave through ThrowContentError, so a loader has one
 * exception type to catch. The `where` text grows with each member, as "theme.icon", to lead the
 * reader to the faulty entry.
 */
#include "puzzle/content_json.h"

#include <array>
#include <cctype>
#include <optional>

#include "engine/platform/regular_file.h"
#include "puzzle/content_error.h"

namespace lastpiece {

void ThrowContentError(const std::string& source, const std::string& reason) {
  throw ContentError(source + ": " + reason);
}

// An unreadable file and an absent one arrive differently, as an exception and as an empty
// optional; both become a ContentError here.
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

// The result refers into `object`, so the document must outlive it. The object check comes first
// to give a wrong shape its own message instead of "has no".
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
  // Integers pass as well as fractions: 3 comes back as 3.0.
  if (!value.is_number()) ThrowContentError(source, where + "." + key + " is not a number");
  return value.get<double>();
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast keeps tolower defined for bytes above 127, which may be negative as char. 'B' becomes
  // 'b', then 1 + 10 = 11.
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

}  // namespace

engine::Color ParseContentColor(const std::string& text, const std::string& where,
                                const std::string& source) {
  // Both lengths leave an even number of digits after '#', so text[i + 1] below stays inside the
  // string.
  const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
  // The fourth channel stays at 255, opaque, when the text has only six digits.
  std::array<int, 4> channels = {0, 0, 0, 255};
  for (std::size_t i = 1; shapeOk && i < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) ThrowContentError(source, where + " \"" + text + "\" is not a colour");
    // In "#FF8000", i = 3 reads '8' and '0' into channel 1 as 8 * 16 + 0 = 128.
    channels[(i - 1) / 2] = high * 16 + low;
  }
  if (!shapeOk) ThrowContentError(source, where + " \"" + text + "\" is not a colour");
  return engine::Color::FromRgb8(channels[0], channels[1], channels[2], channels[3]);
}

engine::Color RequireColor(const nlohmann::json& object, const char* key, const std::string& where,
                           const std::string& source) {
  return ParseContentColor(RequireString(object, key, where, source), where + "." + key, source);
}

}  // namespace lastpiece
