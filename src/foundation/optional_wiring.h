#pragma once

#include <type_traits>
#include <utility>

#include "engine/assets/listener_list.h"
#include "engine/assets/variable.h"

namespace lastpiece {

// A component's channels and variables are wired by screen data, and a field left empty means the
// component is simply not connected there. These skip an empty field, so call sites stay one line.

template <class Channel, class... Args>
void Raise(Channel* channel, Args&&... args) {
  if (channel) channel->Raise(std::forward<Args>(args)...);
}

template <class Channel, class Listener>
void Listen(Channel* channel, Listener&& listener, engine::ListenerOwner owner = {}) {
  if (channel) channel->AddListener(std::forward<Listener>(listener), std::move(owner));
}

// Removes every code listener `owner` added.
template <class Channel>
void StopListening(Channel* channel, const void* owner) {
  if (channel) channel->RemoveListener(owner);
}

// An unwired variable reads as T's default and ignores assignments.
template <class T>
T ValueOf(const engine::Variable<T>* variable) {
  return variable ? variable->Value() : T{};
}

template <class T>
void SetValue(engine::Variable<T>* variable, std::type_identity_t<T> value) {
  if (variable) variable->SetValue(std::move(value));
}

}  // namespace lastpiece
