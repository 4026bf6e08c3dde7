/*
 * Gives each object a unique id and keeps the registry that maps ids to live objects, which weak
 * handles rely on. The free functions ignore null and pass the request to the current world.
 */
#include "engine/core/object.h"

#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Never destroyed: objects owned by other statics may unregister during exit.
std::unordered_map<int, Object*>& Registry() {
  static auto* registry = new std::unordered_map<int, Object*>();
  return *registry;
}

int NextInstanceId() {
  // The first id is 1, which leaves 0 for an empty Handle.
  static int next = 0;
  return ++next;
}

}  // namespace

Object::Object(std::string name) : id_(NextInstanceId()), name_(std::move(name)) {
  Registry()[id_] = this;
}

Object::~Object() {
  // This base destructor runs after the derived ones, so until then the object can still be found
  // by its id.
  life_.End();
  Registry().erase(id_);
}

Object* Object::FindByInstanceID(int id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second;
}

void Destroy(Object* obj) {
  if (obj) Engine::Current().world().RequestDestroy(obj);
}

void DestroyImmediate(Object* obj) {
  if (obj) Engine::Current().world().DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  while (go->parent()) go = go->parent();
  Engine::Current().world().Keep(go);
}

}  // namespace engine
