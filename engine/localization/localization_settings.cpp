/*
 * Keeps the locales, their tables, the selection and the listeners in one State that the static
 * methods share. Initialize fills it and selects the first locale; after that GetLocalizedString
 * looks texts up by the selected code, and SetSelectedLocale changes that code and tells the
 * listeners. Until a locale is selected, a text request gives back its key. Reset empties the
 * state so that Initialize can load again.
 */
#include "engine/localization/localization_settings.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <utility>

#include "engine/log/log.h"

namespace engine {
namespace {

struct State {
  InitializationOperation operation;
  std::vector<Locale> locales;
  std::map<std::string, StringTables, std::less<>> tables;
  std::string selected;
  std::vector<std::pair<int, LocalizationSettings::LocaleChanged>> listeners;
  std::set<std::string, std::less<>> warned;
};

State& TheState() {
  static State state;
  return state;
}

// Listener ids are never reused, so a stale id kept across Reset removes nothing.
int g_nextListenerId = 1;

// The set keeps each message already logged, so a text asked for on each frame warns once; Reset
// empties the set and lets it warn again.
void WarnOnce(const std::string& message) {
  if (TheState().warned.insert(message).second) Log::Warning(message);
}

const std::string* FindText(std::string_view locale, std::string_view table, std::string_view key) {
  const State& state = TheState();
  auto it = state.tables.find(locale);
  return it == state.tables.end() ? nullptr : it->second.Find(table, key);
}

void RaiseLocaleChanged() {
  State& state = TheState();
  // A copy, because a listener may itself select another locale and so overwrite state.selected.
  const std::string code = state.selected;
  // Listeners may add or remove listeners, which changes state.listeners, so the loop walks a
  // copy. One added during the round is not in the copy and waits for the next change; one removed
  // is caught by the id check below.
  const auto snapshot = state.listeners;
  for (const auto& [id, listener] : snapshot) {
    const bool stillListening =
        std::any_of(state.listeners.begin(), state.listeners.end(),
                    [id = id](const auto& entry) { return entry.first == id; });
    if (!stillListening) continue;
    try {
      listener(code);
    } catch (const std::exception& error) {
      Log::Error(std::string("A locale-changed listener failed: ") + error.what());
    }
  }
}

}  // namespace

InitializationOperation& LocalizationSettings::Initialize(const std::filesystem::path& contentDir) {
  State& state = TheState();
  // A failed load also counts as done, so another try needs a Reset first.
  if (state.operation.isDone()) {
    Log::Warning("Localization is already initialised; " + contentDir.string() + " not loaded");
    return state.operation;
  }
  std::string errors;
  try {
    state.locales = LoadLocaleList(contentDir / "locales.json");
  } catch (const LocalizationError& error) {
    Log::Error(error.what());
    state.operation.Complete(error.what());
    return state.operation;
  }
  for (const Locale& locale : state.locales) {
    try {
      // Load throws before anything is stored, so a faulty file leaves the locale listed and
      // selectable but without tables.
      state.tables.insert_or_assign(
          locale.code,
          StringTables::Load(contentDir / "strings" / (locale.code + ".json"), locale.code));
    } catch (const LocalizationError& error) {
      Log::Error(error.what());
      errors += errors.empty() ? "" : "\n";
      errors += error.what();
    }
  }
  // The list is not empty here, since ParseLocaleList refuses an empty one. Selecting comes before
  // Complete so that completion callbacks can already read texts.
  SetSelectedLocale(state.locales.front().code);
  state.operation.Complete(std::move(errors));
  return state.operation;
}

InitializationOperation& LocalizationSettings::Initialization() {
  return TheState().operation;
}

const std::vector<Locale>& LocalizationSettings::AvailableLocales() {
  return TheState().locales;
}

const std::string& LocalizationSettings::SelectedLocale() {
  return TheState().selected;
}

bool LocalizationSettings::SetSelectedLocale(std::string_view code) {
  State& state = TheState();
  const bool available = std::any_of(state.locales.begin(), state.locales.end(),
                                     [code](const Locale& locale) { return locale.code == code; });
  if (!available) {
    Log::Warning("Unknown locale \"" + std::string(code) + "\"; keeping \"" + state.selected +
                 "\"");
    return false;
  }
  if (state.selected == code) return true;
  state.selected = std::string(code);
  RaiseLocaleChanged();
  return true;
}

int LocalizationSettings::AddSelectedLocaleChanged(LocaleChanged listener) {
  const int id = g_nextListenerId++;
  TheState().listeners.emplace_back(id, std::move(listener));
  return id;
}

void LocalizationSettings::RemoveSelectedLocaleChanged(int id) {
  auto& listeners = TheState().listeners;
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

std::string LocalizationSettings::GetLocalizedString(std::string_view table, std::string_view key,
                                                     std::span<const FormatArg> args) {
  const State& state = TheState();
  const std::string entry = std::string(table) + "/" + std::string(key);
  if (!IsReady()) {
    WarnOnce("Text " + entry + " asked for before a locale is selected; the key is shown");
    return std::string(key);
  }
  const std::string* text = FindText(state.selected, table, key);
  // With "pt-BR" selected, a missing entry is looked up again under "en"; with "en" selected that
  // would repeat the same search.
  if (!text && state.selected != kFallbackLocale) {
    text = FindText(kFallbackLocale, table, key);
    if (text)
      WarnOnce("Text " + entry + " is missing in \"" + state.selected + "\"; English shown");
  }
  if (!text) {
    WarnOnce("Text " + entry + " is missing; the key is shown");
    return std::string(key);
  }
  // Without arguments the text goes out unformatted, so any braces in it stay as written.
  if (args.empty()) return *text;
  return FormatWith(NumberCulture::For(state.selected), *text, args);
}

void LocalizationSettings::Reset() {
  State& state = TheState();
  state.operation.Clear();
  state.locales.clear();
  state.tables.clear();
  state.selected.clear();
  state.listeners.clear();
  state.warned.clear();
}

}  // namespace engine
