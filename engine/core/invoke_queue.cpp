/*
 * Stores delayed calls in the order added and fires the due ones by time. FireDue first picks the
 * ids that are due, then looks each one up again before calling it, since a call may add or cancel
 * others.
 */
#include "engine/core/invoke_queue.h"

#include <algorithm>

namespace engine {
namespace {

// With this margin, a call due at 1.0 fires at 0.9999995 instead of a frame later.
constexpr double kTimeTolerance = 1e-6;  // float frame lengths: rounding alone must not delay

}  // namespace

InvokeHandle InvokeQueue::Add(const void* owner, Lifetime owner_life, std::function<void()> fn,
                              double due) {
  const int id = nextId_++;
  entries_.push_back(Entry{id, owner, std::move(owner_life), std::move(fn), due});
  return InvokeHandle{id};
}

void InvokeQueue::Cancel(InvokeHandle handle) {
  std::erase_if(entries_, [&](const Entry& e) { return e.id == handle.id; });
}

void InvokeQueue::CancelAllOf(const void* owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
}

bool InvokeQueue::Contains(InvokeHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.id == handle.id && e.life.IsAlive(); });
}

void InvokeQueue::FireDue(double now) {
  std::erase_if(entries_, [](const Entry& e) { return !e.life.IsAlive(); });
  std::vector<std::pair<double, int>> due;
  for (const Entry& e : entries_) {
    if (e.due <= now + kTimeTolerance) due.emplace_back(e.due, e.id);
  }
  // Sorts by due time, then by id, so calls due at the same time fire in the order added.
  std::sort(due.begin(), due.end());
  for (const auto& [when, id] : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [id = id](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || !it->life.IsAlive()) continue;  // cancelled or owner gone
    // Moved out and erased first, because fn may change entries_ while it runs.
    std::function<void()> fn = std::move(it->fn);
    entries_.erase(it);
    fn();
  }
}

}  // namespace engine
