#pragma once

#include <string>
#include <string_view>

namespace engine {

// The app's version text: the build's version unless SetAppVersion replaced it.
std::string AppVersion();
void SetAppVersion(std::string version);

// The device's language as a lowercase ISO 639 code ("en", "pt", "es", ...), from the first set,
// non-empty one of LANGUAGE (a priority list: its first entry counts), LC_ALL, LC_MESSAGES and
// LANG; empty when that value names no language ("C", "POSIX") or none is set.
std::string SystemLanguage();
// The same rule on given values (any may be null).
std::string SystemLanguageFrom(const char* language, const char* lcAll, const char* lcMessages,
                               const char* lang);

}  // namespace engine
