/*
 * Drives the one shared Engine without a window. Each Frame call steps it by the fixed frame time;
 * Frames and Seconds come down to repeated Frame calls, while the pointer and key methods just
 * feed Input.
 */
#include "engine/headless/headless_runtime.h"

#include <cmath>

namespace engine {

HeadlessRuntime::HeadlessRuntime(float frameSeconds, int width, int height)
    : frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 60) {
  Engine::Current().Reset();
  Engine::Current().SetScreenSize(width, height);
}

HeadlessRuntime::~HeadlessRuntime() {
  Engine::Current().Reset();
}

void HeadlessRuntime::Frame() {
  Engine::Current().Step(frameSeconds_);
}

void HeadlessRuntime::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void HeadlessRuntime::Seconds(float s) {
  // Tolerance so that e.g. 1 s at 1/60 s frames is 60 frames, not 61.
  const int frames = static_cast<int>(std::ceil(s / frameSeconds_ - 1e-4));
  Frames(frames);
}

void HeadlessRuntime::PointerDown(Vec2 screenPos) {
  pointerHeld_ = true;
  Input::FeedPointer(screenPos, true);
}

// A move carries the held state left by the last PointerDown or PointerUp, so down, move, up
// scripts a drag.
void HeadlessRuntime::PointerMove(Vec2 screenPos) {
  Input::FeedPointer(screenPos, pointerHeld_);
}

void HeadlessRuntime::PointerUp(Vec2 screenPos) {
  pointerHeld_ = false;
  Input::FeedPointer(screenPos, false);
}

void HeadlessRuntime::Key(engine::Key k, bool held) {
  Input::FeedKey(k, held);
}

}  // namespace engine
