#pragma once

#include "engine/core/object.h"

namespace engine {

// Weak reference that reads as empty once its object has been destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* obj) : ptr_(obj), id_(obj ? obj->GetInstanceID() : 0) {}  // NOLINT: implicit on purpose

  T* get() const { return ptr_ && Object::FindByInstanceID(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  int instanceID() const { return id_; }
  bool operator==(const Handle& other) const { return id_ == other.id_; }

 private:
  T* ptr_ = nullptr;
  int id_ = 0;
};

}  // namespace engine
