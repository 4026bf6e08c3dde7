/*
 * Picks the separators for a locale code by its language part; Current does so for the selected
 * locale.
 */
#include "engine/localization/number_culture.h"

#include "engine/localization/localization_settings.h"

namespace engine {
namespace {

constexpr NumberCulture kEnglish{".", ","};
constexpr NumberCulture kPortuguese{",", "."};
constexpr NumberCulture kSpanish{",", "."};

}  // namespace

const NumberCulture& NumberCulture::For(std::string_view locale) {
  // Without a hyphen find gives npos, and substr then takes the whole code: "es" stays "es".
  const std::string_view language = locale.substr(0, locale.find('-'));
  if (language == "pt") return kPortuguese;
  if (language == "es") return kSpanish;
  return kEnglish;
}

const NumberCulture& NumberCulture::Current() {
  return For(LocalizationSettings::SelectedLocale());
}

}  // namespace engine
