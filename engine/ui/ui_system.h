#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;
class GameObject;
struct DrawList;

// Joins the enabled canvases to the frame: lays them out, draws them after the world and
// answers the pointer dispatch's hit tests above the world colliders. Canvases register
// themselves while enabled; the draw source and the pointer provider are added with the first
// canvas, and with the first one after each engine reset.
class UISystem {
 public:
  static constexpr int kPointerPriority = 100;  // above the world's colliders

  static void AddCanvas(Canvas* canvas);
  static void RemoveCanvas(Canvas* canvas);
  // Enabled canvases in drawing order: increasing sortingOrder, then order of enabling.
  static std::vector<Canvas*> Canvases();

  // Grids and page views place their children; every rectangle reaches its Transform.
  static void Layout();
  // Everything the canvases show, in drawing order, after the items already in the list.
  static void Append(DrawList& list);
  // The raycast target drawn last under a screen point (pixels, bottom-left origin).
  static GameObject* Raycast(Vec2 screen);
};

}  // namespace engine
