/*
 * Owns the game objects and drives their life cycle from creation through Awake, OnEnable, Start
 * and updates to OnDisable, OnDestroy and deletion. Objects and behaviours know their slot in a
 * list; deletion leaves a null there, so loops under way keep their places, and Compact closes the
 * gaps later. Callbacks may create, disable or destroy objects, which is why loops go by index,
 * flags are set before a callback and handles are tested again after it. Objects created between
 * BeginHold and EndHold are collected as held and woken together at the end.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Destruction callbacks may request more destruction; this many rounds means a loop.
constexpr int kMaxDestroyRounds = 1000;

std::vector<Handle<GameObject>> HandlesOf(const std::vector<GameObject*>& objects) {
  return {objects.begin(), objects.end()};
}

}  // namespace

World::World() = default;

World::~World() {
  // Coroutine frames are destroyed while the objects still exist, as their locals may refer to
  // them.
  routines_.Clear();
  invokes_.Clear();
}

void World::ForEachActiveComponent(const std::function<bool(Component*)>& fn) const {
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject* go = objects_[i].get();
    if (!go || go->dying_ || !go->activeInHierarchy()) continue;
    for (size_t j = 0; j < go->components_.size(); ++j) {
      Component* c = go->components_[j].get();
      if (c->isBehaviour_ && !static_cast<Behaviour*>(c)->enabled_) continue;
      if (!fn(c)) return;
    }
  }
}

GameObject* World::CreateObject(std::string name, GameObject* parent, bool active) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->activeSelf_ = active;
  go->slot_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(owned));
  ++liveObjects_;
  if (holdDepth_ > 0) {
    go->held_ = true;
    held_.push_back(go);
  }
  go->parent_ = parent;
  if (parent) {
    parent->children_.push_back(go);
    // The child goes when the parent does, so it is marked here and a later RequestDestroy on it
    // does nothing.
    if (parent->destroyRequested_) go->destroyRequested_ = true;
  } else {
    roots_.push_back(go);
  }
  return go;
}

void World::RegisterComponent(Component* c) {
  if (!c->isBehaviour_) return;
  auto* b = static_cast<Behaviour*>(c);
  b->slot_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(b);
}

void World::Awaken(Behaviour* b) {
  GameObject* go = b->gameObject();
  if (!b->awoken_) {
    b->awoken_ = true;
    b->Awake();
  }
  // Awake may have disabled or doomed this behaviour, so its state is read afresh before OnEnable.
  if (b->enabled_ && !b->dying_ && !go->dying_ && go->activeInHierarchy()) EnableBehaviour(b);
}

void World::EnableBehaviour(Behaviour* b) {
  if (b->enabledState_) return;
  // enabledState_ says whether OnEnable has been delivered, apart from the wish in enabled_;
  // setting it first makes a nested call return at once.
  b->enabledState_ = true;
  if (!b->started_) {
    b->needsStart_ = true;
    startsPending_ = true;
  }
  b->OnEnable();
}

void World::DisableBehaviour(Behaviour* b) {
  if (!b->enabledState_) return;
  b->enabledState_ = false;
  b->OnDisable();
  // Stopped after OnDisable, so routines it starts are caught as well.
  routines_.StopAllOf(b);
}

// Callbacks may change activation under our feet: every step re-checks the object's state,
// and enabling/disabling a behaviour twice is a no-op, so nested changes stay consistent.
void World::ActivateTree(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (go->dying_ || !go->activeInHierarchy()) return;
    Component* c = go->components_[i].get();
    if (c->isBehaviour_ && !c->dying_) Awaken(static_cast<Behaviour*>(c));
  }
  for (size_t i = 0; i < go->children_.size(); ++i) {
    if (go->dying_ || !go->activeInHierarchy()) return;
    GameObject* child = go->children_[i];
    if (child->activeSelf_ && !child->held_) ActivateTree(child);
  }
}

void World::DeactivateTree(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    if (go->activeInHierarchy()) return;
    Component* c = go->components_[i].get();
    if (c->isBehaviour_) DisableBehaviour(static_cast<Behaviour*>(c));
  }
  for (size_t i = 0; i < go->children_.size(); ++i) {
    if (go->activeInHierarchy()) return;
    // Also a child switched off during this cascade (by a parent's OnDisable): its behaviours
    // are still enabled and need their OnDisable. Already inactive ones have none enabled.
    DeactivateTree(go->children_[i]);
  }
}

void World::Reparent(GameObject* go, GameObject* parent) {
  const GameObject* root = go;
  while (root->parent_) root = root->parent_;
  // The kept mark counts on the root, so a child detached from a kept root takes the mark along.
  const bool wasKept = root->kept_;
  auto& oldSiblings = go->parent_ ? go->parent_->children_ : roots_;
  std::erase(oldSiblings, go);
  go->parent_ = parent;
  if (parent) {
    parent->children_.push_back(go);
    go->kept_ = false;
  } else {
    roots_.push_back(go);
    go->kept_ = wasKept;
  }
}

void World::SetRootSiblingIndex(GameObject* go, int index) {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  if (it == roots_.end()) return;
  roots_.erase(it);
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, go);
}

void World::Keep(GameObject* root) {
  root->kept_ = true;
}

void World::RequestDestroy(Object* obj) {
  if (obj->destroyRequested_ || obj->dying_) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    MarkDestroyRequested(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c == &c->gameObject()->transform()) {
      Log::Error("Destroy: a Transform goes only with its GameObject");
      return;
    }
    c->destroyRequested_ = true;
  } else {
    Log::Warning("Destroy: '" + obj->name() + "' is not a GameObject or Component");
    return;
  }
  // Queued by id, so an object deleted before the flush is simply not found.
  pendingDestroy_.push_back(obj->GetInstanceID());
}

void World::DestroyNow(Object* obj) {
  if (obj->dying_) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    MarkDestroyRequested(go);
    // The whole subtree is dying before any callback runs, so a nested destroy call on part of it
    // does nothing.
    MarkDying(go);
    Handle<GameObject> keep(go);
    DisableSubtree(go);
    DestroyCallbacks(go);
    // An OnDisable or OnDestroy may have destroyed an ancestor, and this object with it.
    if (!keep) return;
    auto& siblings = go->parent_ ? go->parent_->children_ : roots_;
    std::erase(siblings, go);
    DeleteSubtree(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c == &c->gameObject()->transform()) {
      Log::Error("DestroyImmediate: a Transform goes only with its GameObject");
      return;
    }
    DestroyComponentNow(c);
  }
}

void World::FlushDestroyed() {
  for (int round = 0; !pendingDestroy_.empty(); ++round) {
    if (round == kMaxDestroyRounds) {
      Log::Error("Destruction keeps requesting more destruction; giving up for this frame");
      // What is left stays queued for the next call.
      return;
    }
    // Taken out whole, since the callbacks add new requests to the queue; those form the next
    // round.
    const std::vector<int> ids = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (int id : ids) {
      if (Object* obj = Object::FindByInstanceID(id)) DestroyNow(obj);
    }
  }
}

void World::DestroyScreenObjects() {
  std::vector<GameObject*> doomed;
  for (GameObject* root : roots_) {
    if (!root->kept_) doomed.push_back(root);
  }
  const auto handles = HandlesOf(doomed);
  // Each phase covers all doomed roots before the next begins: OnDisable runs through every tree
  // before OnDestroy runs in the first.
  for (const auto& h : handles) {
    MarkDestroyRequested(h.get());
    MarkDying(h.get());
  }
  for (const auto& h : handles) {
    if (h) DisableSubtree(h.get());
  }
  for (const auto& h : handles) {
    if (h) DestroyCallbacks(h.get());
  }
  for (const auto& h : handles) {
    if (!h) continue;
    GameObject* go = h.get();
    auto& siblings = go->parent_ ? go->parent_->children_ : roots_;
    std::erase(siblings, go);
    DeleteSubtree(go);
  }
  FlushDestroyed();
}

void World::TearDown() {
  // Callbacks may create new roots, so a few rounds are tried; kept roots go too.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    for (GameObject* root : roots_) root->kept_ = false;
    DestroyScreenObjects();
  }
  routines_.Clear();
  invokes_.Clear();
  pendingDestroy_.clear();
  held_.clear();
  holdDepth_ = 0;
  roots_.clear();
  behaviours_.clear();
  objects_.clear();  // anything created by the last round's callbacks goes without callbacks
  liveObjects_ = 0;
}

void World::BeginHold() {
  ++holdDepth_;
}

void World::EndHold() {
  // Only the outermost EndHold releases: with two holds open, the first call lowers the depth to 1
  // and returns.
  if (holdDepth_ == 0 || --holdDepth_ > 0) return;
  const auto released = HandlesOf(held_);
  held_.clear();
  // All marks are cleared before any waking, because ActivateTree passes over held children. A
  // child woken through its parent comes up again in the second loop, where the awoken and enabled
  // flags make it a no-op.
  for (const auto& h : released) {
    if (h) h->held_ = false;
  }
  for (const auto& h : released) {
    if (h && h->activeInHierarchy()) ActivateTree(h.get());
  }
}

void World::RunStarts() {
  // A Start may enable a behaviour in an earlier slot: if slot 5 enables slot 2, startsPending_ is
  // set again and a second pass finds it. Ones appended during a pass are reached in it, as the
  // size is read afresh.
  for (int pass = 0; startsPending_ && pass < 100; ++pass) {
    startsPending_ = false;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
      Behaviour* b = behaviours_[i];
      if (!b || !b->needsStart_) continue;
      b->needsStart_ = false;
      if (b->started_ || !b->enabledState_) continue;  // enabling again queues it again
      b->started_ = true;
      b->Start();
    }
  }
}

void World::RunUpdates() {
  // The count is fixed, so behaviours added by an Update wait, while ones destroyed meanwhile are
  // null and skipped.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->enabledState_) b->Update();
  }
}

void World::RunLateUpdates() {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->enabledState_) b->LateUpdate();
  }
}

void World::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase(objects_, nullptr);
  // Slots must match the new places: in A, null, B, the slot of B goes from 2 to 1. Order is kept,
  // so updates run in the same order as before.
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = static_cast<int>(i);
  std::erase(behaviours_, nullptr);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = static_cast<int>(i);
}

void World::DisableSubtree(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->isBehaviour_) DisableBehaviour(static_cast<Behaviour*>(c));
  }
  for (size_t i = 0; i < go->children_.size(); ++i) DisableSubtree(go->children_[i]);
}

void World::DestroyCallbacks(GameObject* go) {
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    routines_.StopAllOf(c);
    // OnDestroy is paired with Awake, so a behaviour that never woke gets none.
    if (c->isBehaviour_ && static_cast<Behaviour*>(c)->awoken_) {
      static_cast<Behaviour*>(c)->OnDestroy();
    }
  }
  for (size_t i = 0; i < go->children_.size(); ++i) DestroyCallbacks(go->children_[i]);
}

void World::DestroyComponentNow(Component* c) {
  c->destroyRequested_ = true;
  c->dying_ = true;
  if (c->isBehaviour_) {
    auto* b = static_cast<Behaviour*>(c);
    DisableBehaviour(b);
    if (b->awoken_) b->OnDestroy();
  }
  EndComponent(c);
  auto& list = c->gameObject()->components_;
  // Looked up by pointer only now, as OnDestroy may have changed the list.
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void World::DeleteSubtree(GameObject* go) {
  const std::vector<GameObject*> children = go->children_;
  for (GameObject* child : children) DeleteSubtree(child);
  for (const auto& c : go->components_) EndComponent(c.get());
  go->life_.End();
  --liveObjects_;
  std::erase(held_, go);
  needsCompact_ = true;
  // Moved out so the slot holds null before the destructor runs at the end of this scope; the
  // vector keeps its length.
  std::unique_ptr<GameObject> owned = std::move(objects_[go->slot_]);
}

void World::MarkDestroyRequested(GameObject* go) {
  go->destroyRequested_ = true;
  for (const auto& c : go->components_) c->destroyRequested_ = true;
  for (GameObject* child : go->children_) MarkDestroyRequested(child);
}

void World::MarkDying(GameObject* go) {
  go->dying_ = true;
  for (const auto& c : go->components_) c->dying_ = true;
  for (GameObject* child : go->children_) MarkDying(child);
}

void World::EndComponent(Component* c) {
  // Done here too, to catch routines that OnDestroy started.
  routines_.StopAllOf(c);
  invokes_.CancelAllOf(c);
  c->life_.End();
  if (c->isBehaviour_) {
    auto* b = static_cast<Behaviour*>(c);
    // The slot is checked to hold this behaviour before it is emptied, so another one's entry
    // cannot be lost.
    if (b->slot_ >= 0 && b->slot_ < static_cast<int>(behaviours_.size()) &&
        behaviours_[b->slot_] == b) {
      behaviours_[b->slot_] = nullptr;
    }
    needsCompact_ = true;
  }
}

}  // namespace engine
