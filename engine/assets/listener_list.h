#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine {

// Names one listener of a channel or variable; 0 is never handed out.
using ListenerId = int;
constexpr ListenerId kNoListener = 0;

// Who a listener belongs to. A key (usually the owning component's address) makes a second add of
// the same listener a no-op and lets the owner remove it without keeping the id; a lifetime drops
// the listener unheard once its owner is gone.
class ListenerOwner {
 public:
  // Implicit, so call sites pass `lifetime()`, `this` or `{this, lifetime()}`.
  ListenerOwner() = default;
  ListenerOwner(Lifetime lifetime) : lifetime_(std::move(lifetime)), bound_(true) {}
  ListenerOwner(const void* key) : key_(key) {}
  ListenerOwner(const void* key, Lifetime lifetime)
      : key_(key), lifetime_(std::move(lifetime)), bound_(true) {}

  const void* key() const { return key_; }
  bool expired() const { return bound_ && !lifetime_.IsAlive(); }

 private:
  const void* key_ = nullptr;
  Lifetime lifetime_;
  bool bound_ = false;  // an unbound listener lives as long as the channel
};

namespace detail {

ListenerId NextListenerId();
// Logs a listener that threw; the raise goes on with the next one.
void ReportListenerFailure(std::string_view source, std::string_view what);

// One ordered list of listeners. Raises call a snapshot from the last added to the first; a
// listener removed meanwhile is skipped, one added meanwhile waits for the next raise.
template <class... Args>
class ListenerList {
  struct Entry {
    ListenerId id;
    ListenerOwner owner;
    std::function<void(Args...)> fn;
    bool removed = false;
  };

 public:
  using Snapshot = std::vector<std::shared_ptr<Entry>>;

  ListenerId Add(std::function<void(Args...)> fn, ListenerOwner owner) {
    if (!fn) return kNoListener;
    DropExpired();
    if (owner.key() != nullptr) {
      for (const auto& e : entries_) {
        if (e->owner.key() == owner.key()) return e->id;
      }
    }
    auto entry = std::make_shared<Entry>(Entry{NextListenerId(), std::move(owner), std::move(fn)});
    entries_.push_back(entry);
    return entry->id;
  }

  bool Remove(ListenerId id) {
    return RemoveIf([id](const Entry& e) { return e.id == id; });
  }
  bool RemoveKey(const void* key) {
    if (key == nullptr) return false;
    return RemoveIf([key](const Entry& e) { return e.owner.key() == key; });
  }

  Snapshot Snap() const { return Snapshot(entries_.rbegin(), entries_.rend()); }

  // Calls the snapshot in its order. Exceptions are logged against `source`.
  void Call(const Snapshot& snapshot, std::string_view source, Args... args) {
    for (const auto& e : snapshot) {
      if (e->removed) continue;
      if (e->owner.expired()) {
        Remove(e->id);
        continue;
      }
      try {
        e->fn(args...);
      } catch (const std::exception& ex) {
        ReportListenerFailure(source, ex.what());
      } catch (...) {
        ReportListenerFailure(source, "unknown exception");
      }
    }
  }

 private:
  template <class Pred>
  bool RemoveIf(Pred pred) {
    bool any = false;
    for (auto& e : entries_) {
      if (pred(*e)) e->removed = any = true;
    }
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
    return any;
  }
  void DropExpired() {
    RemoveIf([](const Entry& e) { return e.owner.expired(); });
  }

  std::vector<std::shared_ptr<Entry>> entries_;  // order of adding
};

}  // namespace detail
}  // namespace engine
