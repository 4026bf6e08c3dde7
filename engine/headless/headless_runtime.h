#pragma once

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/math.h"

namespace engine {

// The window-less back end: a simulated clock with a fixed frame time and scripted input.
// Construction and destruction both reset the engine, so each test starts from nothing.
class HeadlessRuntime {
 public:
  explicit HeadlessRuntime(float frameSeconds = 1.0f / 60, int width = 1080, int height = 1920);
  ~HeadlessRuntime();
  HeadlessRuntime(const HeadlessRuntime&) = delete;
  HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

  void Frame();
  void Frames(int n);
  void Seconds(float s);  // whole frames until at least s has passed
  float frameSeconds() const { return frameSeconds_; }

  // Fed input shows in the next frame.
  void PointerDown(Vec2 screenPos);
  void PointerMove(Vec2 screenPos);
  void PointerUp(Vec2 screenPos);
  void Key(engine::Key k, bool held);

  Engine& engine() { return Engine::Current(); }

 private:
  float frameSeconds_;
  bool pointerHeld_ = false;
};

}  // namespace engine
