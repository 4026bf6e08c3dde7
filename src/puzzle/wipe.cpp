#include "puzzle/wipe.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/gfx/shapes.h"
#include "engine/gfx/signed_distance.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace lastpiece {
namespace {

constexpr int kCanvasOrder = 1000;  // above every screen's own canvases
constexpr int kHolePicturePx = 1024;
constexpr float kHoleRadiusPx = 24;
constexpr float kHoleRadiusUnits = 128;  // canvas units at scale 1
constexpr float kIndicatorUnits = 120;
constexpr float kIndicatorTurnSeconds = 0.9f;

engine::SpritePtr SpriteOf(const char* name, engine::Image image) {
  return engine::MakeSprite(engine::Texture::FromImage(name, std::move(image)));
}

engine::RectTransform* AddRect(engine::GameObject* go, engine::Vec2 anchorMin,
                               engine::Vec2 anchorMax, engine::Vec2 size) {
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({});
  return rect;
}

engine::UIImage* AddImage(engine::GameObject* go, engine::SpritePtr sprite, engine::Color color,
                          bool blocksPointer) {
  auto* image = go->AddComponent<engine::UIImage>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = blocksPointer;
  return image;
}

// Three quarters of a ring, turning clockwise for as long as it is shown.
engine::GameObject* BuildLoadingIndicator(engine::GameObject* parent) {
  constexpr int kPx = 128;
  engine::Image ring(kPx, kPx);
  engine::DrawRing(ring, {kPx / 2.0f, kPx / 2.0f}, kPx / 2.0f - 4, kPx / 9.0f,
                   engine::Color::FromRgb8(0xE8, 0xE4, 0xD8));
  auto* go = engine::GameObject::Create("LoadingIndicator", parent);
  AddRect(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {kIndicatorUnits, kIndicatorUnits});
  auto* image =
      AddImage(go, SpriteOf("Loading indicator", std::move(ring)), engine::Color::White(), false);
  image->fillMethod = engine::UIImage::FillMethod::Radial360;
  image->SetFillAmount(0.75f);
  auto* animator = go->AddComponent<engine::Animator>();
  engine::Transform* turned = &go->transform();
  animator->AddState("Spin",
                     {.length = kIndicatorTurnSeconds, .loop = true, .apply = [turned](float t) {
                        turned->SetLocalEulerZ(-360.0f * (t - std::floor(t)));
                      }});
  return go;
}

}  // namespace

engine::Image MakeWipeHoleImage(int sizePx, float holeRadiusPx) {
  engine::Image image(sizePx, sizePx);
  const float centre = sizePx / 2.0f;
  for (int y = 0; y < sizePx; ++y) {
    for (int x = 0; x < sizePx; ++x) {
      const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) - holeRadiusPx;
      const float alpha = 1 - engine::sdf::Coverage(d);  // opaque outside the disc
      image.Set(x, y, {0, 0, 0, static_cast<std::uint8_t>(std::lround(alpha * 255))});
    }
  }
  return image;
}

WipeObjects BuildWipe(engine::GameObject* root, bool covered) {
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kCanvasOrder;
  WipeObjects wipe;

  auto* silhouette = engine::GameObject::Create("TransitionSilhouette", root);
  const float side = kHolePicturePx * kHoleRadiusUnits / kHoleRadiusPx;
  AddRect(silhouette, {0.5f, 0.5f}, {0.5f, 0.5f}, {side, side});
  AddImage(silhouette, SpriteOf("Wipe", MakeWipeHoleImage(kHolePicturePx, kHoleRadiusPx)),
           engine::Color::White(), false);
  wipe.silhouette = &silhouette->transform();

  wipe.blackCover = engine::GameObject::Create("BlackSquare", root, covered);
  AddRect(wipe.blackCover, {0, 0}, {1, 1}, {0, 0});
  AddImage(wipe.blackCover, nullptr, engine::Color::Black(), true);

  wipe.loadingIndicator = BuildLoadingIndicator(root);
  wipe.loadingIndicator->SetActive(covered);
  return wipe;
}

}  // namespace lastpiece
