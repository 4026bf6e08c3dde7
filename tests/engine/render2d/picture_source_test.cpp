// Pictures made at the size they are shown: sprites and UI images ask their picture source for
// pixels at the window's scale, once per size, and again after a resize.
#include "engine/render2d/picture_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/render2d/draw_list.h"
#include "engine/render2d/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "render2d_test_util.h"

namespace engine {
namespace {

// A square of design size 100 that counts the scales it was asked for.
struct CountingSource : PictureSource {
  Image Render(float scale) const override {
    asked.push_back(scale);
    const int px = static_cast<int>(100 * scale + 0.5f);
    return Image(px, px, {255, 255, 255, 255});
  }
  mutable std::vector<float> asked;
};

const DrawQuad& OnlyQuad(const DrawList& list) {
  EXPECT_EQ(list.items.size(), 1u);
  return std::get<DrawQuad>(list.items.at(0));
}

TEST(PictureSourceTest, TextureMakesItsPixelsOncePerShownSize) {
  auto source = std::make_shared<CountingSource>();
  const std::shared_ptr<Texture> texture = Texture::FromSource("square", 100, 100, source);
  EXPECT_EQ(texture->width(), 100);
  EXPECT_TRUE(source->asked.empty());  // nothing made until it is needed
  EXPECT_EQ(texture->ShownAt(1), texture);
  const std::shared_ptr<Texture> half = texture->ShownAt(0.5f);
  EXPECT_EQ(half->width(), 50);
  EXPECT_EQ(texture->ShownAt(0.5f), half);
  EXPECT_EQ(texture->ShownAt(0.501f), half);  // the same pixel size
  EXPECT_EQ(texture->ShownAt(2)->width(), 200);
  EXPECT_EQ(source->asked, (std::vector<float>{0.5f, 2}));
  EXPECT_EQ(texture->image().Width(), 100);  // the design size, made when asked for
  // A plain image is always itself.
  const std::shared_ptr<Texture> plain = Texture::FromImage("plain", Image(4, 4));
  EXPECT_EQ(plain->ShownAt(3), plain);
}

TEST(PictureSourceTest, PixelsGivenBackAreMadeAgainOnlyWhereTheyCanBe) {
  auto source = std::make_shared<CountingSource>();
  const std::shared_ptr<Texture> texture = Texture::FromSource("square", 100, 100, source);
  const std::shared_ptr<Texture> half = texture->ShownAt(0.5f);
  half->ReleasePixels();
  EXPECT_EQ(half->width(), 50);
  EXPECT_EQ(half->image().Width(), 50);  // made again at its own scale
  EXPECT_EQ(source->asked, (std::vector<float>{0.5f, 0.5f}));
  EXPECT_EQ(half->ShownAt(2), half);  // already the size shown
  EXPECT_EQ(texture->ShownAt(0.5f), half);

  const std::shared_ptr<Texture> plain = Texture::FromImage("plain", Image(4, 4));
  plain->ReleasePixels();
  EXPECT_EQ(plain->image().Width(), 4);  // nothing could make it again, so it stays
}

TEST(PictureSourceTest, SpritesAreMadeForTheCameraScaleAndAgainAfterAResize) {
  HeadlessRuntime rt;           // 1080x1920
  testing2d::MakeMainCamera();  // 192 screen pixels per world unit
  auto source = std::make_shared<CountingSource>();
  SpriteRenderer* r = testing2d::MakeSpriteObject(
      "s", {0, 0}, MakeSprite(Texture::FromSource("square", 100, 100, source), 100));
  DrawQuad q = OnlyQuad(BuildDrawList());
  EXPECT_EQ(q.texture->width(), 192);
  EXPECT_EQ(q.src, (Rect{0, 0, 192, 192}));
  EXPECT_FLOAT_EQ(q.dst.width, 192);

  // An animation's scale stretches the picture made for the window, making nothing new.
  r->transform().SetLocalScale({1.5f, 1.5f, 1});
  q = OnlyQuad(BuildDrawList());
  EXPECT_EQ(q.texture->width(), 192);
  EXPECT_FLOAT_EQ(q.dst.width, 288);
  EXPECT_EQ(source->asked.size(), 1u);

  Engine::Current().SetScreenSize(540, 960);
  r->transform().SetLocalScale({1, 1, 1});
  q = OnlyQuad(BuildDrawList());
  EXPECT_EQ(q.texture->width(), 96);
  EXPECT_FLOAT_EQ(q.dst.width, 96);
  EXPECT_EQ(source->asked.size(), 2u);
}

TEST(PictureSourceTest, UiImagesAreMadeForTheCanvasScale) {
  HeadlessRuntime rt(1.0f / 60, 540, 960);  // half the reference resolution
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("Image", canvas);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetSizeDelta({100, 100});
  auto source = std::make_shared<CountingSource>();
  go->AddComponent<UIImage>()->sprite = MakeSprite(Texture::FromSource("square", 100, 100, source));
  rt.Frame();
  const DrawQuad& q = OnlyQuad(LastDrawList());
  EXPECT_EQ(q.texture->width(), 50);
  EXPECT_FLOAT_EQ(q.dst.width, 50);
  EXPECT_EQ(source->asked, (std::vector<float>{0.5f}));
}

}  // namespace
}  // namespace engine
