/*
 * Keeps one process-wide clock that BeginFrame advances and the getters read. Totals are summed as
 * doubles, because a float would lose small frame steps as it grows.
 */
#include "engine/core/time.h"

namespace engine {
namespace {

struct Clock {
  double time = 0;
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  int frameCount = 0;
};

Clock& State() {
  static Clock clock;
  return clock;
}

}  // namespace

float Time::deltaTime() {
  return State().deltaTime;
}
float Time::time() {
  return static_cast<float>(State().time);
}
float Time::unscaledDeltaTime() {
  return State().unscaledDeltaTime;
}
float Time::unscaledTime() {
  return static_cast<float>(State().unscaledTime);
}
double Time::timeAsDouble() {
  return State().time;
}
double Time::unscaledTimeAsDouble() {
  return State().unscaledTime;
}
float Time::timeScale() {
  return State().timeScale;
}
void Time::SetTimeScale(float scale) {
  State().timeScale = scale < 0 ? 0 : scale;
}
int Time::frameCount() {
  return State().frameCount;
}

void Time::BeginFrame(float dt) {
  Clock& c = State();
  if (dt < 0) dt = 0;
  c.unscaledDeltaTime = dt;
  // With dt 0.02 and a scale of 0.5, time moves by 0.01 and unscaledTime by 0.02; at scale 0 time
  // stands still while frames still count.
  c.deltaTime = dt * c.timeScale;
  c.unscaledTime += dt;
  c.time += c.deltaTime;
  ++c.frameCount;
}

void Time::Reset() {
  State() = Clock{};
}

}  // namespace engine
