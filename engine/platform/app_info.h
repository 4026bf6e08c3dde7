#pragma once

#include <string>
#include <string_view>

namespace engine {

// The app's version text: the build's version unless SetAppVersion replaced it.
std::string AppVersion();
void SetAppVersion(std::string version);

// The device's language as a lowercase ISO 639 code ("en", "pt", "es", ...), from LC_ALL, else
// LC_MESSAGES, else LANG; empty when the locale names no language ("C", "POSIX", unset).
std::string SystemLanguage();
// The same rule on given values (any may be null).
std::string SystemLanguageFrom(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace engine
