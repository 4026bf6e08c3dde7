#pragma once

#include <functional>

#include "engine/core/invoke_queue.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a GameObject. Construct only through GameObject::AddComponent; the
// object is not known inside the constructor, so set-up that needs it goes into Awake.
class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  template <class T>
  T* GetComponent() const;  // defined in game_object.h

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  bool isBehaviour_ = false;
};

// A component with a life cycle:
//   Awake       once, at the object's first activation (during AddComponent on an active object)
//   OnEnable    each time it becomes enabled and active in the hierarchy
//   Start       once, in the first start phase in which it is enabled
//   Update, LateUpdate   each frame while started, enabled and active
//   OnDisable   each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy   once, when its destruction is carried out (only if it was ever awake)
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Refused (empty handle, logged) unless the component is active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed calls on scaled time; they go on while inactive and end with destruction.
  InvokeHandle Invoke(std::function<void()> fn, float delaySeconds);
  void CancelInvoke(InvokeHandle handle);
  void CancelAllInvokes();
  bool IsInvoking(InvokeHandle handle) const;

 protected:
  Behaviour() { isBehaviour_ = true; }
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool needsStart_ = false;
  int slot_ = -1;  // place in the world's update order
};

}  // namespace engine

#include "engine/core/game_object.h"
