/*
 * Records why a coroutine is suspended: each wait writes its kind, starting frame and any deadline
 * into the promise, which the scheduler reads to decide when to resume. Awaiting another routine
 * runs its first step here, then links it as the parent's child. A Routine owns its coroutine
 * frame and can hand that over by a move, not by a copy.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine {
namespace {

void BeginWait(Routine::Handle h, Routine::Wait wait, double until = 0) {
  auto& p = h.promise();
  p.wait = wait;
  p.frame = Time::frameCount();
  p.until = until;
}

// Runs the child's first step; the parent waits on it only if it did not finish at once.
bool SuspendOnChild(Routine::Handle parent, Routine::Handle child) {
  child.resume();
  // Returning false makes the awaiting parent go on at once, with its promise left untouched.
  if (child.done()) return false;
  BeginWait(parent, Routine::Wait::Nested);
  parent.promise().child = child;
  return true;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing gives access to the exception's type; as nothing leaves this method, the
    // coroutine goes on to its final suspend and counts as done.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown exception");
  }
}

Routine::Routine(Routine&& other) noexcept : handle_(other.handle_) {
  other.handle_ = {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The new handle is in place before the old frame dies, so destructors of its locals that
    // reach this object see the new state.
    Handle old = handle_;
    handle_ = other.handle_;
    other.handle_ = {};
    if (old) old.destroy();
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
  return SuspendOnChild(parent, child);
}

bool Routine::OwningAwaiter::await_suspend(Handle parent) {
  return SuspendOnChild(parent, routine.handle());
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  BeginWait(h, Routine::Wait::Seconds, Time::timeAsDouble() + seconds);
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  BeginWait(h, Routine::Wait::Realtime, Time::unscaledTimeAsDouble() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  BeginWait(h, Routine::Wait::NextFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  BeginWait(h, Routine::Wait::Until);
  h.promise().predicate = std::move(predicate);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  BeginWait(h, Routine::Wait::EndOfFrame);
}

}  // namespace engine
