/*
 * Forwards a behaviour's requests to the current engine's world. The enabled flag lives here, and
 * the world hears of a change only when the behaviour is awake and its object is active. Routines
 * and delayed calls are started with this behaviour as owner, which is how the StopAll and
 * CancelAll forms find them again.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}

void Behaviour::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Here only the flag changes and no callback is triggered.
  if (!awoken_ || !gameObject() || !gameObject()->activeInHierarchy()) return;
  World& world = Engine::Current().world();
  if (enabled) {
    world.EnableBehaviour(this);
  } else {
    world.DisableBehaviour(this);
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled() || dying_ || gameObject()->dying_) {
    Log::Warning("StartRoutine refused: '" + gameObject()->name() + "' is not active and enabled");
    return {};
  }
  return Engine::Current().world().routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  Engine::Current().world().routines().Stop(this, handle);
}

void Behaviour::StopAllRoutines() {
  Engine::Current().world().routines().StopAllOf(this);
}

// Unlike StartRoutine, this accepts calls from an inactive or disabled behaviour. The queue gets
// an absolute due time: at time 10 a delay of 2.5 gives 12.5.
InvokeHandle Behaviour::Invoke(std::function<void()> fn, float delaySeconds) {
  if (dying_) return {};
  return Engine::Current().world().invokes().Add(this, lifetime(), std::move(fn),
                                                 Time::timeAsDouble() + delaySeconds);
}

void Behaviour::CancelInvoke(InvokeHandle handle) {
  Engine::Current().world().invokes().Cancel(handle);
}

void Behaviour::CancelAllInvokes() {
  Engine::Current().world().invokes().CancelAllOf(this);
}

bool Behaviour::IsInvoking(InvokeHandle handle) const {
  return Engine::Current().world().invokes().Contains(handle);
}

}  // namespace engine
