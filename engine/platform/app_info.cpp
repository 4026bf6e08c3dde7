/*
 * Answers with the app's version and the user's language. The version can be replaced at run time;
 * the language is worked out from the environment on each call.
 */
#include "engine/platform/app_info.h"

#include <cstdlib>
#include <optional>
#include <utility>

#ifndef LP_APP_VERSION
#define LP_APP_VERSION "0.0.0"
#endif

namespace engine {
namespace {

// Being optional, it tells "not replaced" from "replaced by an empty text", which AppVersion
// returns as it is.
std::optional<std::string>& VersionOverride() {
  static std::optional<std::string> version;
  return version;
}

bool IsLowerAsciiLetter(char c) {
  return c >= 'a' && c <= 'z';
}

// "pt_BR.UTF-8@euro" -> "pt"; anything that does not start with a 2- or 3-letter code -> "".
std::string LanguageOfLocale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!IsLowerAsciiLetter(c)) return {};
    code.push_back(c);
  }
  // "C" gives "c" and "POSIX" gives "posix", so the length check turns both into no language.
  if (code.size() < 2 || code.size() > 3) return {};
  return code;
}

}  // namespace

std::string AppVersion() {
  return VersionOverride().value_or(LP_APP_VERSION);
}

void SetAppVersion(std::string version) {
  VersionOverride() = std::move(version);
}

std::string SystemLanguage() {
  return SystemLanguageFrom(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                            std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string SystemLanguageFrom(const char* language, const char* lcAll, const char* lcMessages,
                               const char* lang) {
  // The first set, non-empty variable decides; LANGUAGE lists languages by preference.
  if (language != nullptr && *language != '\0' && *language != ':') {
    const std::string_view list(language);
    return LanguageOfLocale(list.substr(0, list.find(':')));
  }
  for (const char* value : {lcAll, lcMessages, lang}) {
    // The first set value decides even when it names no language: LC_ALL "C" gives an empty result
    // although LANG is "pt_BR".
    if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
  }
  return {};
}

}  // namespace engine
