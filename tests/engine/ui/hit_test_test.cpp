/*
 * Checks which object a pointer position reaches when UI elements, several canvases and a world
 * object overlap, and that drawing uses a matching order. The fixture keeps a world piece under
 * the middle of the screen, so a press that no UI element takes shows up there. UISystem::Raycast
 * answers for the UI alone, while PointerDispatch::TopmostAt goes on to the world. Recorders on
 * different objects share one log, which shows the order of events between objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render2d/box_collider.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/draw_list.h"
#include "engine/render2d/pointer_dispatch.h"
#include "engine/render2d/pointer_handler.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/render2d/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

// Writes every pointer event it gets into a shared log, prefixed with its object's name.
class Recorder : public Behaviour, public IPointerHandler {
 public:
  // The log is borrowed, not owned, and has to outlive any event sent to this object.
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const PointerEvent&) override { Add("down"); }
  void OnPointerUp(const PointerEvent&) override { Add("up"); }
  void OnPointerEnter(const PointerEvent&) override { Add("enter"); }
  void OnPointerExit(const PointerEvent&) override { Add("exit"); }
  void OnPointerClick(const PointerEvent&) override { Add("click"); }

 private:
  void Add(const std::string& what) { log_->push_back(gameObject()->name() + " " + what); }
  std::vector<std::string>* log_;
};

class HitTest : public UiTest {
 protected:
  HitTest() {
    // A world piece under the middle of the screen, seen by the main camera.
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    piece_ = GameObject::Create("Piece");
    // It has no sprite until a test sets one, so the piece can be hit through its collider but
    // adds nothing to the draw list.
    piece_->AddComponent<SpriteRenderer>();
    piece_->AddComponent<BoxCollider2D>()->size = {4, 4};
    piece_->AddComponent<Recorder>(&log_);
  }

  void Tap(Vec2 at) {
    runtime_.PointerDown(at);
    runtime_.Frame();
    runtime_.PointerUp(at);
    runtime_.Frame();
  }

  GameObject* piece_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(HitTest, UiAboveTheWorldTakesThePress) {
  Tap({540, 960});
  // The world piece is sent only down and up, while the UI panel below also gets enter and click.
  EXPECT_EQ(log_, (std::vector<std::string>{"Piece down", "Piece up"}));

  log_.clear();
  UIImage* panel = ImageElement(canvasObject_, "Panel", {300, 300});
  panel->gameObject()->AddComponent<Recorder>(&log_);
  Tap({540, 960});
  // The piece is still under the pointer, but its name is missing from the log: the panel took the
  // whole press.
  EXPECT_EQ(log_,
            (std::vector<std::string>{"Panel enter", "Panel down", "Panel up", "Panel click"}));
}

TEST_F(HitTest, TopmostIsTheLastDrawnTarget) {
  UIImage* back = ImageElement(canvasObject_, "Back", {300, 300});
  UIImage* front = ImageElement(canvasObject_, "Front", {300, 300});
  UIImage* inner = ImageElement(back->gameObject(), "Inner", {100, 100});
  // Children are drawn right after their parent, so the order is Back, Inner, Front and the last
  // one wins.
  EXPECT_EQ(UISystem::Raycast({540, 960}), front->gameObject());
  front->transform().SetAsFirstSibling();  // now drawn before Back and its child
  EXPECT_EQ(UISystem::Raycast({540, 960}), inner->gameObject());
  // 130 pixels right of the middle: outside Inner, which reaches 50, but inside Back, which
  // reaches 150.
  EXPECT_EQ(UISystem::Raycast({670, 960}), back->gameObject());
  EXPECT_EQ(UISystem::Raycast({10, 10}), nullptr);
}

TEST_F(HitTest, OnlyRaycastTargetsTakeThePointer) {
  UIImage* image = ImageElement(canvasObject_, "Image", {300, 300});
  RectTransform* label = Element("Label", {300, 300});
  label->gameObject()->AddComponent<UIText>()->text = "not a target";
  // The label is drawn above the image and has the same size, yet text does not take the pointer
  // here, so the image behind it is found.
  EXPECT_EQ(UISystem::Raycast({540, 960}), image->gameObject());
  image->raycastTarget = false;
  EXPECT_EQ(UISystem::Raycast({540, 960}), nullptr);
  EXPECT_EQ(PointerDispatch::TopmostAt({540, 960}).object, piece_);
}

TEST_F(HitTest, CanvasSortingOrderDecidesBetweenCanvases) {
  GameObject* otherObject = GameObject::Create("Overlay");
  Canvas* overlay = otherObject->AddComponent<Canvas>();
  UIImage* high = ImageElement(otherObject, "High", {300, 300});
  UIImage* low = ImageElement(canvasObject_, "Low", {300, 300});
  // Neither sorting order has been changed, so the canvas enabled last is on top.
  EXPECT_EQ(UISystem::Raycast({540, 960}), high->gameObject());  // enabled later
  overlay->sortingOrder = -1;
  EXPECT_EQ(UISystem::Raycast({540, 960}), low->gameObject());
  runtime_.Frame();
  const DrawList& list = LastDrawList();
  ASSERT_EQ(list.items.size(), 2u);
  // Both canvases fit the same window, so two centred images of equal size get the same rectangle.
  // Each is drawn, even the one fully covered.
  EXPECT_EQ(std::get<DrawQuad>(list.items[1]).dst, std::get<DrawQuad>(list.items[0]).dst);
}

TEST_F(HitTest, CanvasGroupBlockingAndAlpha) {
  UIImage* below = ImageElement(canvasObject_, "Below", {300, 300});
  RectTransform* window = Element("Window", {300, 300});
  UIImage* inside = ImageElement(window->gameObject(), "Inside", {300, 300});
  below->color = {1, 1, 1, 1};
  inside->color = {1, 1, 1, 0.5f};
  auto* outer = canvasObject_->AddComponent<CanvasGroup>();
  auto* group = window->gameObject()->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  group->alpha = 0.4f;
  runtime_.Frame();
  ASSERT_EQ(LastDrawList().items.size(), 2u);
  EXPECT_FLOAT_EQ(std::get<DrawQuad>(LastDrawList().items[0]).color.a, 0.5f);
  // Group alphas multiply down the hierarchy together with the image's own: 0.5 * 0.4 * 0.5 is
  // 0.1. Below is outside the inner group, so it gets only the outer 0.5.
  EXPECT_FLOAT_EQ(std::get<DrawQuad>(LastDrawList().items[1]).color.a, 0.5f * 0.4f * 0.5f);

  EXPECT_EQ(UISystem::Raycast({540, 960}), inside->gameObject());
  group->alpha = 0;  // invisible but still in the way
  EXPECT_EQ(UISystem::Raycast({540, 960}), inside->gameObject());
  group->blocksRaycasts = false;  // lets the pointer through to what lies below
  EXPECT_EQ(UISystem::Raycast({540, 960}), below->gameObject());
  group->set_enabled(false);  // a disabled group has no say
  // blocksRaycasts is still false, but it has no effect while the group is disabled.
  EXPECT_EQ(UISystem::Raycast({540, 960}), inside->gameObject());
  // Enabling the group brings its pass-through back. With Below no longer a target either, nothing
  // in the UI takes the pointer.
  group->set_enabled(true);
  below->raycastTarget = false;
  EXPECT_EQ(PointerDispatch::TopmostAt({540, 960}).object, piece_);  // through to the world
}

TEST_F(HitTest, UiDrawsAfterTheWorld) {
  UIImage* panel = ImageElement(canvasObject_, "Panel", {300, 300});
  panel->color = {0, 1, 0, 1};
  // Gives the piece something to draw, so that the list holds one world item and one UI item whose
  // order can be compared.
  piece_->GetComponent<SpriteRenderer>()->sprite =
      MakeSprite(Texture::FromImage("piece", Image(8, 8, {255, 0, 0, 255})));
  runtime_.Frame();
  const DrawList& list = LastDrawList();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_NE(std::get<DrawQuad>(list.items[0]).textureId, 0u);  // the piece's sprite
  EXPECT_EQ(std::get<DrawQuad>(list.items[1]).color, panel->color);
}

TEST_F(HitTest, PointerEnterAndExitFollowTheHover) {
  // The images are centred at x 240 and 840 and reach 100 pixels to each side, so they don't
  // touch.
  UIImage* left = ImageElement(canvasObject_, "Left", {200, 200}, {-300, 0});
  UIImage* right = ImageElement(canvasObject_, "Right", {200, 200}, {300, 0});
  left->gameObject()->AddComponent<Recorder>(&log_);
  right->gameObject()->AddComponent<Recorder>(&log_);
  runtime_.PointerMove({240, 960});
  runtime_.Frame();
  // Goes straight from one image to the other between two frames; the exit has to be reported
  // before the enter.
  runtime_.PointerMove({840, 960});
  runtime_.Frame();
  runtime_.PointerMove({540, 1500});
  runtime_.Frame();
  EXPECT_EQ(log_,
            (std::vector<std::string>{"Left enter", "Left exit", "Right enter", "Right exit"}));
}

}  // namespace
}  // namespace engine::ui_test
