#pragma once

#include <functional>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine {

struct InvokeHandle {
  int id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const InvokeHandle&) const = default;
};

// Delayed calls of the world. A call fires in the first frame whose scaled time reaches its
// due time (never in the same firing pass that added it); it is dropped once its owner's
// lifetime has ended.
class InvokeQueue {
 public:
  InvokeHandle Add(const void* owner, Lifetime owner_life, std::function<void()> fn, double due);
  void Cancel(InvokeHandle handle);
  void CancelAllOf(const void* owner);
  bool Contains(InvokeHandle handle) const;
  void FireDue(double now);
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    int id;
    const void* owner;
    Lifetime life;
    std::function<void()> fn;
    double due;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace engine
