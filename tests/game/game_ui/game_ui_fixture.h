#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"

namespace lastpiece::testing {

// A fresh world on a simulated clock of 1/8 s frames (exact in binary, so 0.5 s is 4 frames),
// and a log of channel raises in the order they came.
class GameUiTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.125f;

  // The world goes before the channels and variables its components listen to, which the
  // derived fixtures declare after the runtime.
  void TearDown() override { engine::Engine::Current().Reset(); }

  // Every raise of the channel appends its name to `raised`.
  void Record(engine::GameEvent& channel) {
    channel.AddListener([this, &channel] { raised.push_back(channel.name()); });
  }
  // An inactive object, so the caller wires the components before they first enable.
  static engine::GameObject* Inactive(const std::string& name) {
    return engine::GameObject::Create(name, nullptr, false);
  }

  engine::HeadlessRuntime rt{kFrame};
  std::vector<std::string> raised;
};

}  // namespace lastpiece::testing
