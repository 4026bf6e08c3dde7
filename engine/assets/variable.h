#pragma once

#include <functional>
#include <string>

#include "engine/assets/data_asset.h"
#include "engine/assets/listener_list.h"

namespace engine {

// A shared value several components read and write. Every assignment calls the plain listeners;
// one that changes the value then calls the change listeners with the new value. Each list runs
// from the last added to the first, over a snapshot taken at the assignment.
template <class T>
class Variable : public DataAsset {
 public:
  explicit Variable(std::string name = "Variable", T initial = T{})
      : DataAsset(std::move(name)), value_(std::move(initial)) {}

  const T& Value() const { return value_; }
  void SetValue(T value) {
    const bool changed = !(value_ == value);
    value_ = value;
    const auto plain = plain_.Snap();
    const auto change = changed ? change_.Snap() : typename decltype(change_)::Snapshot{};
    plain_.Call(plain, name());
    // The assigned value, even if a plain listener has assigned again meanwhile.
    change_.Call(change, name(), value);
  }

  // A listener whose owner key is already in the same list is not added again.
  ListenerId AddListener(std::function<void()> fn, ListenerOwner owner = {}) {
    return plain_.Add(std::move(fn), std::move(owner));
  }
  ListenerId AddChangeListener(std::function<void(const T&)> fn, ListenerOwner owner = {}) {
    return change_.Add(std::move(fn), std::move(owner));
  }
  // Removing an absent listener does nothing.
  void RemoveListener(ListenerId id) {
    if (!plain_.Remove(id)) change_.Remove(id);
  }
  void RemoveListener(const void* key) {  // both lists of that owner
    plain_.RemoveKey(key);
    change_.RemoveKey(key);
  }

 private:
  T value_;
  detail::ListenerList<> plain_;
  detail::ListenerList<const T&> change_;
};

using BoolVariable = Variable<bool>;
using IntVariable = Variable<int>;
using FloatVariable = Variable<float>;
using StringVariable = Variable<std::string>;

}  // namespace engine
