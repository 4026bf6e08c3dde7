/*
 * Keeps one record per started routine and steps it from Tick until it finishes or is stopped.
 * Start, Stop and Tick all end a routine through Finish, which empties the record but leaves it in
 * the list; Sweep removes empty records once no tick is running. Records are held by pointer, so a
 * reference to one stays valid when a running routine starts others and the list grows.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {
namespace {

// Frame lengths are floats; a deadline missed by rounding alone still counts as reached.
constexpr double kTimeTolerance = 1e-6;

bool Ready(Routine::promise_type& p, bool endOfFrame) {
  using Wait = Routine::Wait;
  // End-of-frame waits have no frame check, so one begun during the updates can resume at the end
  // of that same frame.
  if (p.wait == Wait::EndOfFrame) return endOfFrame;
  if (endOfFrame) return false;
  const bool laterFrame = Time::frameCount() > p.frame;
  switch (p.wait) {
    case Wait::None:
      return true;
    case Wait::NextFrame:
      return laterFrame;
    case Wait::Seconds:
      // With a deadline of 2.5, a clock at 2.4999995 counts as reached.
      return laterFrame && Time::timeAsDouble() + kTimeTolerance >= p.until;
    case Wait::Realtime:
      return laterFrame && Time::unscaledTimeAsDouble() + kTimeTolerance >= p.until;
    case Wait::Until:
      return laterFrame && (!p.predicate || p.predicate());
    default:
      return false;
  }
}

}  // namespace

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  if (routine.done()) return {};
  records_.push_back(std::make_unique<Record>(Record{nextId_++, owner, std::move(routine)}));
  Record& r = *records_.back();
  const RoutineHandle handle{r.id};
  r.executing = true;
  r.routine.handle().resume();
  r.executing = false;
  if (r.stopped || r.routine.done()) Finish(r);
  return handle;
}

void RoutineScheduler::Stop(const void* owner, RoutineHandle handle) {
  for (auto& r : records_) {
    if (r->id == handle.id && r->owner == owner) {
      if (r->executing) {
        // Destroying a coroutine that is running is undefined, so it is just flagged; the code
        // that resumed it finishes it once control comes back.
        r->stopped = true;
      } else {
        Finish(*r);
      }
      return;
    }
  }
}

void RoutineScheduler::StopAllOf(const void* owner) {
  for (size_t i = 0; i < records_.size(); ++i) {
    Record& r = *records_[i];
    if (r.owner != owner || !r.routine.valid()) continue;
    if (r.executing) {
      r.stopped = true;
    } else {
      Finish(r);
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const auto& r : records_) {
    if (r->id == handle.id) return !r->stopped && !r->routine.done();
  }
  return false;
}

void RoutineScheduler::Tick(bool endOfFrame) {
  ++ticking_;
  const size_t count = records_.size();  // routines started during the tick already ran a step
  for (size_t i = 0; i < count; ++i) {
    Record& r = *records_[i];
    if (!r.stopped && r.routine.valid()) Resume(r, endOfFrame);
  }
  --ticking_;
  Sweep();
}

void RoutineScheduler::Resume(Record& r, bool endOfFrame) {
  // Walks down to the innermost nested routine; each finished child lets its parent go on in
  // the same step, unless the routine was stopped meanwhile.
  auto advance = [&](auto& self, Routine::Handle h) -> bool {
    auto& p = h.promise();
    if (p.wait == Routine::Wait::Nested) {
      // A parent resumes only when its child is done, so a chain of three can unwind in a single
      // tick.
      if (!self(self, p.child) || r.stopped) return false;
      p.child = {};
    } else if (!Ready(p, endOfFrame)) {
      return false;
    }
    // Cleared before resuming, as the next co_await writes a new wait into the same promise.
    p.wait = Routine::Wait::None;
    p.predicate = nullptr;
    h.resume();
    return h.done();
  };
  r.executing = true;
  const bool finished = advance(advance, r.routine.handle());
  r.executing = false;
  if (r.stopped || finished) Finish(r);
}

// The routine is moved out before it is destroyed, so a nested StopAllOf sees an invalid record
// and skips it.
void RoutineScheduler::Finish(Record& r) {
  r.stopped = true;
  Routine dead = std::move(r.routine);  // destroyed here; its locals may call back into us
  (void)dead;
}

void RoutineScheduler::Sweep() {
  if (ticking_ > 0) return;
  std::erase_if(records_, [](const auto& r) { return !r->executing && !r->routine.valid(); });
}

void RoutineScheduler::Clear() {
  ++ticking_;
  for (auto& r : records_) Finish(*r);
  --ticking_;
  records_.clear();
}

}  // namespace engine
