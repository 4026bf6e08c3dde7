#pragma once

#include "engine/gfx/image.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace lastpiece {

// The wipe drawn over a screen: a black field with a round hole whose scale opens and closes
// the view, the black cover shown while it is closed and a spinning loading indicator.
struct WipeObjects {
  engine::Transform* silhouette = nullptr;  // "TransitionSilhouette"
  engine::GameObject* blackCover = nullptr;
  engine::GameObject* loadingIndicator = nullptr;
};

// Silhouette scales of our picture: open, its hole is wider than any 9:16 screen's diagonal;
// closed, its field still covers one twice as wide.
constexpr float kWipeOpenScale = 10;
constexpr float kWipeClosedScale = 0.72084f;

// A black square of sizePx with a transparent disc of holeRadiusPx in its middle.
engine::Image MakeWipeHoleImage(int sizePx, float holeRadiusPx);

// Makes `root` (a root object) a canvas drawn above every other one and builds the three wipe
// parts under it. The cover and the indicator start as `covered` says.
WipeObjects BuildWipe(engine::GameObject* root, bool covered);

}  // namespace lastpiece
