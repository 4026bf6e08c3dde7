#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"

namespace lastpiece {

// A shared list of the objects of a screen that are enabled right now. Members add themselves when
// enabled and remove themselves when disabled, so the order is the order of enabling.
template <class T>
class RuntimeSet : public engine::DataAsset {
 public:
  explicit RuntimeSet(std::string name = "RuntimeSet") : engine::DataAsset(std::move(name)) {}

  void Initialize() { _items.clear(); }

  // nullptr outside 0..Count()-1, so a caller that forgot the bound reads "no item" instead of
  // running off the list.
  T* GetItemIndex(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return _items[static_cast<std::size_t>(index)];
  }

  void AddToList(T* thingToAdd) {
    if (std::find(_items.begin(), _items.end(), thingToAdd) == _items.end()) {
      _items.push_back(thingToAdd);
    }
  }

  void RemoveFromList(T* thingToRemove) {
    auto it = std::find(_items.begin(), _items.end(), thingToRemove);
    if (it != _items.end()) _items.erase(it);
  }

  int Count() const { return static_cast<int>(_items.size()); }

  const std::vector<T*>& items() const { return _items; }

 private:
  std::vector<T*> _items;
};

}  // namespace lastpiece
