#include "engine/render2d/pointer_dispatch.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/render2d/box_collider.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/pointer_handler.h"
#include "engine/render2d/sprite_renderer.h"

namespace engine {

namespace {

// World colliders seen through the main camera; the order is the renderer's sorting order and
// equal orders go to the later-created object.
class WorldTargets final : public PointerTargetProvider {
 public:
  PointerHit HitTest(Vec2 screenPos) override {
    Camera* camera = Camera::main();
    if (!camera || !camera->pixelRect().Contains(screenPos)) return {};
    const Vec2 world = camera->ScreenToWorldPoint(Vec3(screenPos.x, screenPos.y, 0)).xy();
    PointerHit best;
    int bestId = 0;
    for (BoxCollider2D* collider : BoxCollider2D::Active()) {
      if (!collider->OverlapPoint(world)) continue;
      GameObject* go = collider->gameObject();
      const SpriteRenderer* renderer = go->GetComponent<SpriteRenderer>();
      const int order = renderer ? renderer->sortingOrder : 0;
      const int id = go->GetInstanceID();
      if (!best.target || std::tie(order, id) > std::tie(best.order, bestId)) {
        best = {go, order};
        bestId = id;
      }
    }
    return best;
  }
};

struct ProviderEntry {
  int id;
  PointerTargetProvider* provider;
  int priority;
};

struct DispatchState {
  WorldTargets world;
  std::vector<ProviderEntry> providers{{0, &world, PointerDispatch::kWorldPriority}};
  int nextId = 1;
  bool registered = false;
  bool resetHookAdded = false;
  int pressedId = 0;  // instance id of the object that took the current press
  bool pressedWorld = false;
  int hoverId = 0;  // UI object under the pointer
  Vec2 lastPosition;
};

DispatchState& State() {
  static DispatchState state;
  return state;
}

GameObject* LiveObject(int id) {
  auto* go = dynamic_cast<GameObject*>(Object::FindByInstanceID(id));
  return go && !go->destroyed() ? go : nullptr;
}

// Handlers that may be called now: enabled behaviours on active objects.
std::vector<int> CallableHandlerIds(const GameObject* go) {
  std::vector<int> ids;
  if (!go->activeInHierarchy()) return ids;
  for (Component* c : go->GetComponents<Component>()) {
    if (!dynamic_cast<IPointerHandler*>(c)) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    ids.push_back(c->GetInstanceID());
  }
  return ids;
}

// Each handler is looked up again before its call: an earlier one may have removed it.
void Send(GameObject* go, const std::function<void(IPointerHandler&)>& call) {
  if (!go) return;
  for (int id : CallableHandlerIds(go)) {
    auto* c = dynamic_cast<Component*>(Object::FindByInstanceID(id));
    if (!c || c->destroyed()) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<IPointerHandler*>(c)) call(*h);
  }
}

// The object that gets the events of a target: a world collider's own object; for UI the
// target or its nearest ancestor with a handler.
GameObject* Receiver(const PointerDispatch::Target& t) {
  if (t.world) return t.object;
  for (GameObject* go = t.object; go; go = go->parent()) {
    if (!CallableHandlerIds(go).empty()) return go;
  }
  return nullptr;
}

int IdOf(const GameObject* go) {
  return go ? go->GetInstanceID() : 0;
}

void UpdateHover(Vec2 pos) {
  DispatchState& s = State();
  const PointerDispatch::Target t = PointerDispatch::TopmostAt(pos);
  GameObject* now = t.world ? nullptr : Receiver(t);
  if (IdOf(now) == s.hoverId) return;
  GameObject* before = LiveObject(s.hoverId);
  s.hoverId = IdOf(now);
  const PointerEvent ev{pos};
  Send(before, [&](IPointerHandler& h) { h.OnPointerExit(ev); });
  Send(now, [&](IPointerHandler& h) { h.OnPointerEnter(ev); });
}

void Press(Vec2 pos) {
  DispatchState& s = State();
  const PointerDispatch::Target t = PointerDispatch::TopmostAt(pos);
  GameObject* receiver = Receiver(t);
  s.pressedId = IdOf(receiver);
  s.pressedWorld = t.world;
  const PointerEvent ev{pos};
  Send(receiver, [&](IPointerHandler& h) { h.OnPointerDown(ev); });
}

void Release(Vec2 pos) {
  DispatchState& s = State();
  GameObject* pressed = LiveObject(s.pressedId);
  const bool world = s.pressedWorld;
  s.pressedId = 0;
  if (!pressed) return;
  const PointerEvent ev{pos};
  Send(pressed, [&](IPointerHandler& h) { h.OnPointerUp(ev); });
  if (world) return;
  pressed = LiveObject(IdOf(pressed));
  if (pressed && Receiver(PointerDispatch::TopmostAt(pos)) == pressed) {
    Send(pressed, [&](IPointerHandler& h) { h.OnPointerClick(ev); });
  }
}

void RunInputPhase() {
  DispatchState& s = State();
  const Vec2 pos = Input::pointerPosition();
  const bool down = Input::pointerDown();
  const bool up = Input::pointerUp();
  if (down || up || pos != s.lastPosition) UpdateHover(pos);
  s.lastPosition = pos;
  // Both edges in one frame: a pointer held now was released first, then pressed again.
  if (down && up && Input::pointerHeld()) {
    Release(pos);
    Press(pos);
    return;
  }
  if (down) Press(pos);
  if (up) Release(pos);
}

}  // namespace

int PointerDispatch::AddProvider(PointerTargetProvider* provider, int priority) {
  DispatchState& s = State();
  const int id = s.nextId++;
  s.providers.push_back({id, provider, priority});
  // Stable: equal priorities keep the order added.
  std::stable_sort(
      s.providers.begin(), s.providers.end(),
      [](const ProviderEntry& a, const ProviderEntry& b) { return a.priority > b.priority; });
  EnsureRegistered();
  return id;
}

void PointerDispatch::RemoveProvider(int id) {
  if (id == 0) return;  // the world's own entry stays
  std::erase_if(State().providers, [id](const ProviderEntry& e) { return e.id == id; });
}

PointerDispatch::Target PointerDispatch::TopmostAt(Vec2 screenPos) {
  // A snapshot, so a provider may add or remove providers while it is asked.
  const std::vector<ProviderEntry> providers = State().providers;
  for (std::size_t i = 0; i < providers.size();) {
    const int level = providers[i].priority;
    Target best;
    int bestOrder = 0;
    for (; i < providers.size() && providers[i].priority == level; ++i) {
      const PointerHit hit = providers[i].provider->HitTest(screenPos);
      if (hit.target && (!best.object || hit.order > bestOrder)) {
        best = {hit.target, providers[i].id == 0};
        bestOrder = hit.order;
      }
    }
    if (best.object) return best;
  }
  return {};
}

void PointerDispatch::EnsureRegistered() {
  DispatchState& s = State();
  if (!s.resetHookAdded) {
    s.resetHookAdded = true;
    Engine::AddResetHook([] {
      DispatchState& st = State();
      std::erase_if(st.providers, [](const ProviderEntry& e) { return e.id != 0; });
      st.registered = false;
      st.pressedId = 0;
      st.hoverId = 0;
      st.lastPosition = {};
    });
  }
  if (s.registered) return;
  s.registered = true;
  Engine::Current().AddSystem(Engine::Phase::Input, RunInputPhase);
}

}  // namespace engine
