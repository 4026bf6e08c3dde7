#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one kind, kept by their OnEnable/OnDisable so lookups need not
// walk the whole world.
template <class T>
class ActiveSet {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
