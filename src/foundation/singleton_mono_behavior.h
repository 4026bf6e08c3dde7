#pragma once

#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "foundation/type_name.h"

namespace lastpiece {

// Base of the managers reached from anywhere: Instance finds the loaded one or makes one on
// demand, and a second copy removes itself. Whether the manager survives screen changes is the
// subclass's choice in its own Awake.
template <class T>
class SingletonMonoBehavior : public engine::Behaviour {
 public:
  // Never null: the cached instance while it lives, else the first loaded one, else a new
  // object named after T.
  static T* Instance() {
    EnsureResetHook();
    if (T* live = _instance.get()) return live;
    _instance = FindLoaded();
    if (!_instance) {
      auto* go = engine::GameObject::Create(SimpleTypeName(typeid(T)));
      // Cached before Awake can run, so a held life cycle still keeps this one.
      T* made = go->AddComponent<T>();
      if (!_instance) _instance = made;
    }
    return _instance.get();
  }

 protected:
  SingletonMonoBehavior() = default;

  // Subclasses that override it call this first.
  void Awake() override {
    if (Instance() == this) return;
    engine::Destroy(this);
    engine::Destroy(gameObject());
  }

  engine::GameObject* _GameObject() {
    if (!_gameObject || _gameObject->destroyed()) _gameObject = gameObject();
    return _gameObject.get();
  }
  engine::Transform& _Transform() {
    if (!_transform || _transform->destroyed()) _transform = &transform();
    return *_transform.get();
  }

 private:
  static T* FindLoaded() {
    T* found = nullptr;
    engine::Engine::Current().world().ForEachActiveComponent([&found](engine::Component* c) {
      auto* t = dynamic_cast<T*>(c);
      if (t && !t->destroyed()) found = t;
      return found == nullptr;
    });
    return found;
  }

  static void EnsureResetHook() {
    static const bool registered = [] {
      engine::Engine::AddResetHook([] { _instance = {}; });
      return true;
    }();
    (void)registered;
  }

  inline static engine::Handle<T> _instance;
  engine::Handle<engine::GameObject> _gameObject;
  engine::Handle<engine::Transform> _transform;
};

}  // namespace lastpiece
