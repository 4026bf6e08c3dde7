#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/gfx/image.h"
#include "puzzle/scene_indexes.h"

namespace engine {
class GameObject;
class SdlBackend;
}  // namespace engine

namespace gallery {

// The game running in one SDL window, driven frame by frame on a fixed clock with a scripted
// pointer. Frames are drawn only when captured, so waiting is cheap.
class Stage {
 public:
  explicit Stage(engine::SdlBackend& backend) : backend_(backend) {}

  void Frames(int n);
  void Seconds(float s);
  // Frames until the condition holds; false after `seconds` without it.
  bool Until(const std::function<bool()>& done, float seconds);

  // True while that screen of the game is the active one.
  static bool Showing(lastpiece::SceneIndexes scene);
  // The active UI object of that name (null when none is shown).
  static engine::GameObject* Find(const std::string& name);
  // Press and release over the middle of the named UI object; false when it is not shown.
  bool Tap(const std::string& name);

  // The pointer over the centre of a board cell (column x, row y from the top).
  engine::Vec2 CellPoint(int x, int y) const;
  void PointerDown(engine::Vec2 screen);
  // Moves the held pointer in a few frames.
  void PointerMove(engine::Vec2 from, engine::Vec2 to, int frames = 6);
  void PointerUp(engine::Vec2 screen);
  // A whole capture by dragging, until the piece has settled.
  void Drag(int fromX, int fromY, int toX, int toY);

  // What the window shows now, bars included.
  bool Capture(engine::Image& out, std::string& error);

 private:
  engine::SdlBackend& backend_;
};

}  // namespace gallery
