/*
 * Raises a payload-free event to two listener lists, scene before code.
 */
#include "engine/assets/game_event.h"

namespace engine {

void GameEvent::Raise() {
  // Both snapshots precede the calls, so a code listener added by a scene listener waits for the
  // next raise.
  const auto scene = scene_.Snap();
  const auto code = code_.Snap();
  scene_.Call(scene, name());
  code_.Call(code, name());
}

ListenerId GameEvent::AddListener(std::function<void()> fn, ListenerOwner owner) {
  return code_.Add(std::move(fn), std::move(owner));
}

ListenerId GameEvent::AddSceneListener(std::function<void()> fn, ListenerOwner owner) {
  return scene_.Add(std::move(fn), std::move(owner));
}

void GameEvent::RemoveListener(ListenerId id) {
  // Ids are unique across lists, so one match suffices.
  if (!code_.Remove(id)) scene_.Remove(id);
}

void GameEvent::RemoveListener(const void* key) {
  code_.RemoveKey(key);
}

void GameEvent::RemoveSceneListener(const void* key) {
  scene_.RemoveKey(key);
}

}  // namespace engine
