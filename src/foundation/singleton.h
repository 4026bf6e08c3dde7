#pragma once

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace lastpiece {

// Single instance without creation on demand: the first copy to wake wins, later copies
// destroy their objects, and the slot frees when the winner is destroyed.
template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* instance() { return _instance.get(); }
  static bool instanceExists() {
    T* live = _instance.get();
    return live != nullptr && !live->destroyed();
  }

 protected:
  Singleton() = default;

  void Awake() override {
    EnsureResetHook();
    if (instanceExists()) {
      engine::Destroy(gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }

  void OnDestroy() override {
    if (_instance.get() == this) _instance = {};
  }

 private:
  static void EnsureResetHook() {
    static const bool registered = [] {
      engine::Engine::AddResetHook([] { _instance = {}; });
      return true;
    }();
    (void)registered;
  }

  inline static engine::Handle<T> _instance;
};

// A Singleton whose object survives screen changes. A losing copy is kept too, but its object
// is destroyed at the end of the frame all the same.
template <class T>
class PersistentSingleton : public Singleton<T> {
 protected:
  void Awake() override {
    Singleton<T>::Awake();
    engine::DontDestroyOnLoad(this->gameObject());
  }
};

}  // namespace lastpiece
