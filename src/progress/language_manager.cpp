/*
 * Applies a requested language in a routine and tells listeners once the change holds.
 * ChangeLocale drops repeats, then starts SetLocale, which waits until the localization is ready,
 * selects the locale, updates currentLocale, saves the settings and raises onLanguageChange. The
 * static _active flag marks a change in progress, and ResetState puts the static state back to its
 * start.
 */
#include "progress/language_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/localization/localization_settings.h"
#include "engine/log/log.h"
#include "engine/platform/app_info.h"
#include "progress/save_system.h"

namespace lastpiece {

void LanguageChangeEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void LanguageChangeEvent::Raise() {
  // Iterates a copy so that listeners may add or remove entries meanwhile; one added during the
  // raise is first called by the next raise.
  const auto snapshot = listeners_;
  for (const auto& [id, listener] : snapshot) {
    const bool stillAdded = std::any_of(listeners_.begin(), listeners_.end(),
                                        [id = id](const auto& entry) { return entry.first == id; });
    if (stillAdded) listener();
  }
}

void LanguageChangeEvent::Clear() {
  *this = LanguageChangeEvent();
}

void LanguageManager::Init() {
  if (instanceExists()) return;
  currentLocale = Locales::None;
  _active = false;
  engine::GameObject::Create("[LanguageManager]")->AddComponent<LanguageManager>();
}

void LanguageManager::ChangeLocale(Locales locale) {
  if (_active || locale == currentLocale) return;
  LanguageManager* manager = instance();
  if (manager == nullptr || !manager->isActiveAndEnabled()) {
    // Nowhere to run the change: the language stays as it is until the next request.
    engine::Log::Error("LanguageManager: no active manager to change the language");
    return;
  }
  manager->StartRoutine(manager->SetLocale(locale));
}

Locales LanguageManager::GetDefaultSystemLocale() {
  const std::string language = engine::SystemLanguage();
  if (language == "pt") return Locales::Portuguese;
  if (language == "es") return Locales::Spanish;
  return Locales::English;
}

void LanguageManager::Awake() {
  // The static initializer registers the hook once per process, however many managers awake.
  static const bool hooked = [] {
    engine::Engine::AddResetHook(ResetState);
    return true;
  }();
  (void)hooked;
  PersistentSingleton<LanguageManager>::Awake();
}

void LanguageManager::OnDisable() {
  // A change cut short with its routine must not block every later one.
  if (instance() == this) _active = false;
}

engine::Routine LanguageManager::SetLocale(Locales locale) {
  _active = true;
  auto& initialization = engine::LocalizationSettings::Initialization();
  if (!initialization.isDone()) {
    co_await engine::WaitUntil([&initialization] { return initialization.isDone(); });
  }
  const auto& locales = engine::LocalizationSettings::AvailableLocales();
  // None is -1 and becomes a huge index here. With two available locales, Spanish (2) meets 2 >=
  // 2, so the language stays.
  const auto index = static_cast<std::size_t>(locale);
  if (locale == Locales::None || index >= locales.size() ||
      !engine::LocalizationSettings::SetSelectedLocale(locales[index].code)) {
    engine::Log::Warning("LanguageManager: no available locale for language " +
                         std::to_string(static_cast<int>(locale)) + "; the language stays");
    _active = false;
    co_return;
  }
  // Cleared before the save and the raise, so that a listener may request another language at
  // once. currentLocale must change before SaveGameSettings, which writes it under the locale key.
  _active = false;
  currentLocale = locale;
  SingletonMonoBehavior<SaveSystem>::Instance()->SaveGameSettings();
  onLanguageChange.Raise();
}

void LanguageManager::ResetState() {
  currentLocale = Locales::None;
  _active = false;
  onLanguageChange.Clear();
}

}  // namespace lastpiece
