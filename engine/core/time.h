#pragma once

namespace engine {

// Frame clock. Advanced by Engine::Step before anything else in the frame; the first frame
// has frameCount 1 and time == deltaTime.
class Time {
 public:
  static float deltaTime();
  static float time();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);  // applies from the next frame
  static int frameCount();

 private:
  friend class Engine;
  static void BeginFrame(float dt);
  static void Reset();
};

}  // namespace engine
