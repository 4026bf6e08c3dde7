#pragma once

#include <coroutine>
#include <functional>

namespace engine {

// A coroutine owned by a Behaviour:
//   Routine Blink() { co_await WaitSeconds(0.5f); ...; co_await Other(); }
// Started with Behaviour::StartRoutine, which runs the first step at once. Later steps resume
// after the frame's updates (time and frame waits) or at the frame's end (WaitEndOfFrame).
// The routine ends when its owner is disabled, deactivated or destroyed; its frame is then
// destroyed, so locals are released and nothing after the wait runs.
// A lambda used as a routine must not capture: its closure is gone before the later steps run;
// pass what it needs as parameters (they are copied into the routine's frame).
class Routine {
 public:
  enum class Wait { None, NextFrame, Seconds, Realtime, Until, EndOfFrame, Nested };

  struct promise_type {
    Wait wait = Wait::None;
    int frame = 0;     // frame count when the wait began
    double until = 0;  // Seconds / Realtime deadline
    std::function<bool()> predicate;
    std::coroutine_handle<promise_type> child;  // Nested

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();  // logged; the routine ends
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // co_await another routine: it runs nested, its first step at once; the caller goes on
  // when it has finished. A temporary routine is kept alive by the awaiting frame.
  struct Awaiter;
  struct OwningAwaiter;
  Awaiter operator co_await() &;
  OwningAwaiter operator co_await() &&;

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct Routine::Awaiter {
  Handle child;
  bool await_ready() const noexcept { return !child || child.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

struct Routine::OwningAwaiter {
  Routine routine;
  bool await_ready() const noexcept { return routine.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() & {
  return Awaiter{handle_};
}
inline Routine::OwningAwaiter Routine::operator co_await() && {
  return OwningAwaiter{std::move(*this)};
}

// Waits `seconds` of scaled time (resumes in the first later frame whose time has reached it).
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time.
struct WaitSecondsRealtime {
  explicit WaitSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Tested once per frame from the next frame on; resumes in the first frame it holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Resumes in this frame's end-of-frame step (after draw, before deferred destruction).
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct RoutineHandle {
  int id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
