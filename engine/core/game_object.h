#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

// A node of the world: active flag, parent, children and components. Owned by the World; it
// belongs to the active screen unless its root is kept with DontDestroyOnLoad.
class GameObject final : public Object {
 public:
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr,
                            bool active = true);
  ~GameObject() override;

  Transform& transform() const { return *transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Runs OnEnable / OnDisable synchronously, depth first through the children.
  void SetActive(bool active);

  // On an active object the component's Awake and OnEnable run before this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    return static_cast<T*>(Attach(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // The same components without gathering them, for walks done every frame. fn must not add
  // or remove components of this object.
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const {
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get())) fn(t);
    }
  }
  // Self first, then depth first through the children; inactive objects are skipped unless
  // includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // The first direct child of that name, active or not; nullptr when there is none.
  GameObject* FindChild(std::string_view name) const;
  // This object or its first descendant of that name, depth first; nullptr when there is none.
  GameObject* FindInHierarchy(std::string_view name);
  // Keeps the world placement when worldPositionStays, else keeps the local values.
  // Refused (logged) when the new parent is this object or one of its descendants.
  void SetParent(GameObject* parent, bool worldPositionStays = true);

  std::string tag;  // free-form

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  // A final class is matched on the exact type, which costs one comparison; a cast walks the
  // class tree and these lookups run for every object every frame.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    for (GameObject* child : children_) child->CollectInChildren(out, includeInactive);
  }

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // transform first
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  bool activeSelf_ = true;
  bool held_ = false;  // built but not yet released to the life cycle (screen or template build)
  bool kept_ = false;  // DontDestroyOnLoad on this root
  int slot_ = -1;      // place in the world's creation-order list
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
