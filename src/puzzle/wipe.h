#pragma once

#include "engine/gfx/image.h"
#include "engine/render2d/sprite.h"
#include "engine/ui/graphic.h"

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

// Silhouette scales of our hole: open, it is wider than the diagonal of a 9:16 screen; closed,
// a small disc is left.
constexpr float kWipeOpenScale = 10;
constexpr float kWipeClosedScale = 0.72084f;

// A white square of sizePx, transparent in a disc of holeRadiusPx in its middle (tinted black
// when drawn).
engine::Image MakeWipeHoleImage(int sizePx, float holeRadiusPx);

// Draws everything black but the round hole filling its rectangle (scale included). The black
// outside is drawn as rectangles clipped to the screen, so a wide-open hole costs no more than
// a closed one, and nothing is drawn once the hole holds the whole screen.
class WipeSilhouette : public engine::Graphic {
 public:
  WipeSilhouette() : engine::Graphic(false) {}

  engine::SpritePtr hole;  // transparent disc filling the picture, black corners

  void AppendTo(engine::DrawList& list, float groupAlpha, float screenHeight) const override;

 private:
  float WindowScale() const;  // pixels per canvas unit
};

// Makes `root` (a root object) a canvas drawn above every other one and builds the three wipe
// parts under it. The cover and the indicator start as `covered` says.
WipeObjects BuildWipe(engine::GameObject* root, bool covered);

}  // namespace lastpiece
