#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/initialization_operation.h"
#include "engine/localization/string_tables.h"
#include "engine/localization/text_format.h"

namespace engine {

// The process-wide localization: the available locales, the selected one and their string
// tables. Content layout: <content>/locales.json lists the locales in display order and
// <content>/strings/<code>.json holds each one's tables. Main thread only.
class LocalizationSettings {
 public:
  using LocaleChanged = std::function<void(const std::string& code)>;

  // The locale texts fall back to when the selected locale lacks an entry.
  static constexpr std::string_view kFallbackLocale = "en";

  // Loads the locale list and every locale's tables, then selects the first locale. Completes
  // before it returns. A locale whose file fails to load keeps no tables (its texts fall back);
  // a locale list that fails leaves no locale at all. Faults are logged and kept in the
  // operation's error(). A second call returns the first operation and loads nothing.
  static InitializationOperation& Initialize(const std::filesystem::path& contentDir);
  // The operation of the last Initialize; not done before the first.
  static InitializationOperation& Initialization();

  static const std::vector<Locale>& AvailableLocales();
  // The selected locale's code; empty until a locale is selected.
  static const std::string& SelectedLocale();
  // Selects an available locale, then refreshes every localized string that has change handlers
  // and calls the locale-changed listeners. Selecting the selected locale does nothing; an
  // unknown code is logged and changes nothing. Returns whether the code is now selected.
  static bool SetSelectedLocale(std::string_view code);
  // Texts can be read: a locale is selected.
  static bool IsReady() { return !SelectedLocale().empty(); }

  // Listeners run in the order added, after each change of the selected locale (the first
  // selection by Initialize too). Removing an absent id is harmless; a listener removed during a
  // change is not called.
  static int AddSelectedLocaleChanged(LocaleChanged listener);
  static void RemoveSelectedLocaleChanged(int id);

  // The entry's text in the selected locale, else in the fallback locale, else the key itself
  // (each fallback logged once per entry). With arguments the text is a composite format filled
  // in the selected locale's culture.
  static std::string GetLocalizedString(std::string_view table, std::string_view key,
                                        std::span<const FormatArg> args = {});

  // Back to the state before Initialize: no locales, tables, selection or listeners. Localized
  // strings alive across a reset stop following locale changes. For tests.
  static void Reset();
};

}  // namespace engine
