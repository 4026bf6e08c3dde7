#pragma once

#include <functional>
#include <string>

#include "engine/assets/data_asset.h"
#include "engine/assets/listener_list.h"

namespace engine {

// A channel with a payload of type T. Order of a raise: screen listeners taking the value, screen
// listeners taking none, then the same two groups added by code; each list from the last added to
// the first, over a snapshot taken at the raise. Listeners receive the raiser's own object: a
// record raised as a non-const lvalue reaches them by reference, never as a copy.
template <class T>
class GameEventT : public DataAsset {
 public:
  using ValueListener = std::function<void(T&)>;
  using PlainListener = std::function<void()>;

  explicit GameEventT(std::string name = "GameEvent") : DataAsset(std::move(name)) {}

  void Raise(T& value) {
    const auto sceneValue = sceneValue_.Snap();
    const auto scenePlain = scenePlain_.Snap();
    const auto codeValue = codeValue_.Snap();
    const auto codePlain = codePlain_.Snap();
    sceneValue_.Call(sceneValue, name(), value);
    scenePlain_.Call(scenePlain, name());
    codeValue_.Call(codeValue, name(), value);
    codePlain_.Call(codePlain, name());
  }
  // Constants and temporaries travel as a copy.
  void Raise(const T& value) {
    T copy = value;
    Raise(copy);
  }

  // A listener whose owner key is already in the same list is not added again.
  ListenerId AddListener(ValueListener fn, ListenerOwner owner = {}) {
    return codeValue_.Add(std::move(fn), std::move(owner));
  }
  ListenerId AddListener(PlainListener fn, ListenerOwner owner = {}) {
    return codePlain_.Add(std::move(fn), std::move(owner));
  }
  ListenerId AddSceneListener(ValueListener fn, ListenerOwner owner = {}) {
    return sceneValue_.Add(std::move(fn), std::move(owner));
  }
  ListenerId AddSceneListener(PlainListener fn, ListenerOwner owner = {}) {
    return scenePlain_.Add(std::move(fn), std::move(owner));
  }

  // Removing an absent listener does nothing.
  void RemoveListener(ListenerId id) {
    if (codeValue_.Remove(id) || codePlain_.Remove(id) || sceneValue_.Remove(id)) return;
    scenePlain_.Remove(id);
  }
  // Both code lists (value and none) of that owner.
  void RemoveListener(const void* key) {
    codeValue_.RemoveKey(key);
    codePlain_.RemoveKey(key);
  }
  void RemoveSceneListener(const void* key) {
    sceneValue_.RemoveKey(key);
    scenePlain_.RemoveKey(key);
  }

 private:
  detail::ListenerList<T&> sceneValue_;
  detail::ListenerList<> scenePlain_;
  detail::ListenerList<T&> codeValue_;
  detail::ListenerList<> codePlain_;
};

using IntGameEvent = GameEventT<int>;
using FloatGameEvent = GameEventT<float>;
using StringGameEvent = GameEventT<std::string>;

}  // namespace engine
