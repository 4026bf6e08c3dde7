#pragma once

#include <string>

#include "engine/core/lifetime.h"

namespace engine {

class GameObject;

// Base of everything the world owns. Instance ids are never reused during the process, so an
// id that is no longer registered always means "destroyed".
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // Destruction has been requested (for a component: of it or of its object).
  bool destroyed() const { return destroyRequested_; }
  // Expires when the destruction is carried out; tweens and subscriptions bind to it.
  Lifetime lifetime() const { return life_.Token(); }

  // The live object with this id, or nullptr.
  static Object* FindByInstanceID(int id);

 protected:
  explicit Object(std::string name = {});

 private:
  friend class World;
  friend class GameObject;
  friend class Behaviour;
  int id_;
  std::string name_;
  bool destroyRequested_ = false;
  bool dying_ = false;  // destruction is being carried out now
  LifetimeSource life_;
};

// GameObject or Component; carried out at the end of the frame.
void Destroy(Object* obj);
// Carried out at once; for tests and teardown.
void DestroyImmediate(Object* obj);
// Keeps the object's root hierarchy across screen changes.
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
