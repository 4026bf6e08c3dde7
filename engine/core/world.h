#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/invoke_queue.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;

// Owns every GameObject and runs the life cycle. Reached through Engine::Current().world().
// The methods below the first group are the core's own machinery.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Root objects in sibling order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  int objectCount() const { return liveObjects_; }
  // Visits the components of active objects (behaviours only when enabled) in creation order
  // of their objects until fn returns false.
  void ForEachActiveComponent(const std::function<bool(Component*)>& fn) const;

  // --- core machinery ---
  GameObject* CreateObject(std::string name, GameObject* parent, bool active);
  void RegisterComponent(Component* c);
  void Awaken(Behaviour* b);            // Awake (once) and, when enabled, OnEnable
  void EnableBehaviour(Behaviour* b);   // OnEnable unless already enabled
  void DisableBehaviour(Behaviour* b);  // OnDisable and end of its routines, if enabled
  void ActivateTree(GameObject* go);
  void DeactivateTree(GameObject* go);
  void Reparent(GameObject* go, GameObject* parent);
  void SetRootSiblingIndex(GameObject* go, int index);
  void Keep(GameObject* root);

  void RequestDestroy(Object* obj);
  void DestroyNow(Object* obj);
  void FlushDestroyed();        // carries out every requested destruction, including new requests
  void DestroyScreenObjects();  // every root not kept: all disabled first, then destroyed
  void TearDown();              // everything, kept or not

  // While held, new objects stay out of the life cycle; the outermost release activates them.
  void BeginHold();
  void EndHold();

  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void Compact();  // drops slots of destroyed objects; only between phases

  RoutineScheduler& routines() { return routines_; }
  InvokeQueue& invokes() { return invokes_; }

 private:
  void DisableSubtree(GameObject* go);
  void DestroyCallbacks(GameObject* go);
  void DestroyComponentNow(Component* c);
  void DeleteSubtree(GameObject* go);
  void MarkDestroyRequested(GameObject* go);
  void MarkDying(GameObject* go);
  void EndComponent(Component* c);

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null after destruction
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> behaviours_;  // creation order; null after destruction
  std::vector<int> pendingDestroy_;     // instance ids
  std::vector<GameObject*> held_;
  int holdDepth_ = 0;
  int liveObjects_ = 0;
  bool startsPending_ = false;
  bool needsCompact_ = false;
  RoutineScheduler routines_;
  InvokeQueue invokes_;
};

}  // namespace engine
