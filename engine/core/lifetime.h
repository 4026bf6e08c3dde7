#pragma once

#include <memory>

namespace engine {

// A cheap, copyable token that tells whether its owner is still alive. Owners (objects,
// components) hold a LifetimeSource; anything that must not call back into a dead owner
// (channel listeners, tweens, delayed calls) keeps a Lifetime and checks it first.
class Lifetime {
 public:
  Lifetime() = default;  // an empty token reads as dead
  bool IsAlive() const { return flag_ && *flag_; }
  explicit operator bool() const { return IsAlive(); }

 private:
  friend class LifetimeSource;
  explicit Lifetime(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const bool> flag_;
};

class LifetimeSource {
 public:
  LifetimeSource() : flag_(std::make_shared<bool>(true)) {}
  LifetimeSource(const LifetimeSource&) = delete;
  LifetimeSource& operator=(const LifetimeSource&) = delete;
  ~LifetimeSource() { End(); }

  Lifetime Token() const { return Lifetime(flag_); }
  void End() { *flag_ = false; }
  bool IsAlive() const { return *flag_; }

 private:
  std::shared_ptr<bool> flag_;
};

}  // namespace engine
