#pragma once

#include <functional>
#include <string>

#include "engine/assets/data_asset.h"
#include "engine/assets/listener_list.h"

namespace engine {

// A channel without payload. A raise calls the listeners placed by screen data first, then those
// added by code; each list from the last added to the first, over a snapshot taken at the raise.
class GameEvent : public DataAsset {
 public:
  explicit GameEvent(std::string name = "GameEvent") : DataAsset(std::move(name)) {}

  void Raise();

  // A listener whose owner key is already present is not added again (its id is returned).
  ListenerId AddListener(std::function<void()> fn, ListenerOwner owner = {});
  ListenerId AddSceneListener(std::function<void()> fn, ListenerOwner owner = {});
  // Removing an absent listener does nothing.
  void RemoveListener(ListenerId id);
  void RemoveListener(const void* key);  // the code listeners of that owner
  void RemoveSceneListener(const void* key);

 private:
  detail::ListenerList<> scene_;
  detail::ListenerList<> code_;
};

}  // namespace engine
