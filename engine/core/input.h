#pragma once

#include "engine/core/math.h"

namespace engine {

enum class Key { Escape, Space, Enter, Backspace, Tab, Left, Right, Up, Down, Count };

// Pointer and key state. Back ends feed changes at any time between frames; Engine::Step
// calls BeginFrame at the start of each frame, which turns what was fed since the last frame
// into this frame's edges (a press and release fed within one frame give both edges).
class Input {
 public:
  // Screen pixels, origin bottom-left, y up.
  static Vec2 pointerPosition();
  static bool pointerHeld();
  static bool pointerDown();  // went down this frame
  static bool pointerUp();    // went up this frame
  static bool keyDown(Key k);
  static bool keyUp(Key k);
  static bool key(Key k);

  static void FeedPointer(Vec2 position, bool held);
  static void FeedKey(Key k, bool held);
  static void BeginFrame();  // called by Engine::Step; back ends only feed
  static void Reset();
};

}  // namespace engine
