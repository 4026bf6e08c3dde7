#include "puzzle/wipe.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/gfx/shapes.h"
#include "engine/gfx/signed_distance.h"
#include "engine/render2d/draw_list.h"
#include "engine/render2d/picture_source.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace lastpiece {
namespace {

constexpr int kCanvasOrder = 1000;  // above every screen's own canvases
constexpr int kHolePicturePx = 512;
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

// Every screen's wipe draws the same hole: one picture, made when first drawn, for all of them.
engine::SpritePtr SharedHoleSprite() {
  static std::weak_ptr<engine::Sprite> shared;
  if (engine::SpritePtr sprite = shared.lock()) return sprite;
  engine::SpritePtr sprite = engine::MakeSprite(engine::Texture::FromSource(
      "Wipe hole", kHolePicturePx, kHolePicturePx,
      std::make_shared<engine::PictureFunction>([](float scale) {
        const int px = std::max(1, static_cast<int>(std::lround(kHolePicturePx * scale)));
        return MakeWipeHoleImage(px, px / 2.0f - 1);
      })));
  shared = sprite;
  return sprite;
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
  constexpr engine::Rgba8 kClear{255, 255, 255, 0};
  constexpr engine::Rgba8 kOpaque{255, 255, 255, 255};
  engine::Image image(sizePx, sizePx, kClear);
  const float centre = sizePx / 2.0f;
  // Only the antialiased rim (within half a pixel of the circle, with a little margin) needs
  // the distance itself; the squared distance sorts every other pixel, and the picture is as
  // large as the window, so this keeps it cheap.
  constexpr float kRim = 0.5f + 1e-2f;
  const float inner = std::max(0.0f, holeRadiusPx - kRim);
  const float innerSquared = holeRadiusPx > kRim ? inner * inner : -1;
  const float outerSquared = (holeRadiusPx + kRim) * (holeRadiusPx + kRim);
  for (int y = 0; y < sizePx; ++y) {
    const float dy = y + 0.5f - centre;
    for (int x = 0; x < sizePx; ++x) {
      const float dx = x + 0.5f - centre;
      const float squared = dx * dx + dy * dy;
      if (squared < innerSquared) continue;  // inside the hole: clear
      if (squared > outerSquared) {
        image.Set(x, y, kOpaque);
        continue;
      }
      const float d = std::hypot(dx, dy) - holeRadiusPx;
      const float alpha = 1 - engine::sdf::Coverage(d);  // opaque outside the disc
      image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255))});
    }
  }
  return image;
}

float WipeSilhouette::WindowScale() const {
  const engine::Transform* root = &transform();
  while (root->parent() != nullptr) root = root->parent();
  const auto* canvas = root->gameObject()->GetComponent<engine::Canvas>();
  return canvas ? canvas->scaleFactor() : 1;
}

void WipeSilhouette::AppendTo(engine::DrawList& list, float groupAlpha, float screenHeight) const {
  const engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  // On whole pixels, so the black around the hole meets its picture without a seam.
  const engine::Rect exact = ToScreen(*rt, rt->rect(), screenHeight).dst;
  const float left = std::round(exact.x), top = std::round(exact.y);
  const engine::Rect box{left, top, std::round(exact.x + exact.width) - left,
                         std::round(exact.y + exact.height) - top};
  const auto width = static_cast<float>(engine::Engine::Current().screenWidth());
  const engine::Color black = DrawnColor(groupAlpha);
  const engine::Vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
  const float radius = std::min(box.width, box.height) / 2;
  const float farX = std::max(centre.x, width - centre.x);
  const float farY = std::max(centre.y, screenHeight - centre.y);
  if (std::hypot(farX, farY) < radius - 1) return;  // the hole holds the whole screen

  auto fill = [&list, &black, width, screenHeight](float x0, float y0, float x1, float y1) {
    x0 = std::clamp(x0, 0.0f, width);
    x1 = std::clamp(x1, 0.0f, width);
    y0 = std::clamp(y0, 0.0f, screenHeight);
    y1 = std::clamp(y1, 0.0f, screenHeight);
    if (x1 <= x0 || y1 <= y0) return;
    engine::DrawQuad quad;
    quad.dst = {x0, y0, x1 - x0, y1 - y0};
    quad.color = black;
    list.items.push_back(std::move(quad));
  };
  const float right = box.x + box.width, bottom = box.y + box.height;
  fill(0, 0, width, box.y);
  fill(0, bottom, width, screenHeight);
  fill(0, box.y, box.x, bottom);
  fill(right, box.y, width, bottom);
  if (hole && box.width > 0 && box.height > 0) {
    engine::DrawQuad quad;
    // The hole picture is made for the window's scale (twice the hole's size at rest, so it
    // stays smooth while the wipe grows it), not at its size for the largest window.
    engine::SetQuadPicture(quad, hole->texture, hole->rect, WindowScale());
    quad.dst = box;
    quad.color = black;
    list.items.push_back(std::move(quad));
  }
}

WipeObjects BuildWipe(engine::GameObject* root, bool covered) {
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kCanvasOrder;
  WipeObjects wipe;

  auto* silhouette = engine::GameObject::Create("TransitionSilhouette", root);
  AddRect(silhouette, {0.5f, 0.5f}, {0.5f, 0.5f}, {2 * kHoleRadiusUnits, 2 * kHoleRadiusUnits});
  auto* graphic = silhouette->AddComponent<WipeSilhouette>();
  graphic->color = engine::Color::Black();
  graphic->hole = SharedHoleSprite();
  wipe.silhouette = &silhouette->transform();

  wipe.blackCover = engine::GameObject::Create("BlackSquare", root, covered);
  AddRect(wipe.blackCover, {0, 0}, {1, 1}, {0, 0});
  AddImage(wipe.blackCover, nullptr, engine::Color::Black(), true);

  wipe.loadingIndicator = BuildLoadingIndicator(root);
  wipe.loadingIndicator->SetActive(covered);
  return wipe;
}

}  // namespace lastpiece
