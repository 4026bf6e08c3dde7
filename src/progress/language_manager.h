#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/singleton.h"
#include "progress/locales.h"

namespace lastpiece {

// Listeners without arguments, called in the order they were added.
class LanguageChangeEvent {
 public:
  using Listener = std::function<void()>;

  int AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  // Removing an absent id is harmless; a listener removed during a raise is not called.
  void RemoveListener(int id);
  void Raise();
  // Back to the single listener that does nothing.
  void Clear();

 private:
  std::vector<std::pair<int, Listener>> listeners_{{0, [] {}}};
  int nextId_ = 1;
};

// Owns the interface language: applies a requested one to the localization, records it as the
// process's current language, has the save system store the settings, then tells the views to
// redraw. One per process, surviving screen changes.
class LanguageManager : public PersistentSingleton<LanguageManager> {
 public:
  // Creates the manager object "[LanguageManager]" unless one exists.
  static void Init();
  // Ignored while a change runs or for the current language.
  static void ChangeLocale(Locales locale);
  // The device's language: Portuguese, Spanish, else English.
  static Locales GetDefaultSystemLocale();

  static inline Locales currentLocale = Locales::None;
  static inline LanguageChangeEvent onLanguageChange;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine SetLocale(Locales locale);
  static void ResetState();

  static inline bool _active = false;
};

}  // namespace lastpiece
