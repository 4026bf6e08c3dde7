/*
 * Pointer presses, moves and releases are fed to a headless runtime, and a shared log records
 * which handlers were called and in what order. Input given through rt is dispatched by the next
 * rt.Frame(), so tests choose where the frames fall. World objects are found through their
 * colliders and the main camera, UI objects through FakeUi providers registered with
 * PointerDispatch. In these tests world objects receive down and up, while UI objects also receive
 * enter, exit and click.
 */
#include "engine/render2d/pointer_dispatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/render2d/box_collider.h"
#include "engine/render2d/pointer_handler.h"
#include "render2d_test_util.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<name> <event>" for each call.
class PointerProbe : public Behaviour, public IPointerHandler {
 public:
  // The log is borrowed, not owned, and has to be alive whenever an event can reach the probe.
  explicit PointerProbe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
  void OnPointerEnter(const PointerEvent& e) override { Note("enter", e); }
  void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
  Vec2 lastPosition;

 private:
  // Besides the log entry it keeps the latest event's position, so a test can check where a
  // release was reported.
  void Note(const char* what, const PointerEvent& e) {
    log_->push_back(gameObject()->name() + " " + what);
    lastPosition = e.screenPosition;
  }
  // One log is shared by the probes of a test, which is what makes the order of events between
  // different objects visible.
  std::vector<std::string>* log_;
};

// UI stand-in: screen rectangles with an order each.
class FakeUi : public PointerTargetProvider {
 public:
  struct Entry {
    Rect screen;
    GameObject* target;
    int order;
  };
  std::vector<Entry> entries;
  // The highest order among the rectangles holding p wins, and on a tie the earlier entry stays.
  // Testing best.target first lets the first match in whatever its order, even -50. With no match
  // the returned hit has no target.
  PointerHit HitTest(Vec2 p) override {
    PointerHit best;
    for (const Entry& e : entries) {
      if (e.screen.Contains(p) && (!best.target || e.order > best.order))
        best = {e.target, e.order};
    }
    return best;
  }
};

// Main camera of size 5 on 1080 x 1920: world (0, 0) is screen (540, 960), 192 px per unit.
class Render2dPointerDispatch : public ::testing::Test {
 protected:
  // rt is a member, so the runtime already exists when this body creates the camera.
  Render2dPointerDispatch() { testing2d::MakeMainCamera(5); }

  // Pointer positions have y running up from the bottom, unlike the quads of the draw list. World
  // (0, -4) becomes (540, 192).
  static Vec2 Screen(Vec2 world) { return {540 + world.x * 192, 960 + world.y * 192}; }

  // Without a renderer the order argument is not used, and the piece is left with its collider and
  // probe.
  GameObject* Piece(const std::string& name, Vec2 at, int order, bool withRenderer = true) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({at.x, at.y, 0});
    if (withRenderer) go->AddComponent<SpriteRenderer>()->sortingOrder = order;
    go->AddComponent<BoxCollider2D>();
    go->AddComponent<PointerProbe>(&log);
    return go;
  }

  // Has no collider, so it can be hit only through a FakeUi entry. With handler false it can still
  // be the target, but events need an ancestor to receive them.
  GameObject* UiObject(const std::string& name, GameObject* parent = nullptr, bool handler = true) {
    GameObject* go = GameObject::Create(name, parent);
    if (handler) go->AddComponent<PointerProbe>(&log);
    return go;
  }

  // Press and release fall in separate frames. After a change of position, the first of them also
  // brings the enter and exit events.
  void Click(Vec2 screen) {
    rt.PointerDown(screen);
    rt.Frame();
    rt.PointerUp(screen);
    rt.Frame();
  }

  HeadlessRuntime rt;
  std::vector<std::string> log;
};

struct OverlapCase {
  const char* label;
  std::vector<int> orders;  // one piece each, created in this order, all on the point
  // Runs parallel to orders; false makes the piece without a SpriteRenderer.
  std::vector<bool> renderer;
  // Index into orders, and so the number in the winning piece's name. In the last case p0 and p2
  // tie at order 0, and p2 wins as the later created, though it has no renderer.
  int winner;
};

TEST_F(Render2dPointerDispatch, PressGoesToTheTopmostOfOverlappingColliders) {
  const OverlapCase cases[] = {
      {"highest order", {1, 3, 2}, {true, true, true}, 1},
      {"highest order first", {5, 3, 2}, {true, true, true}, 0},
      {"tie goes to later created", {2, 2, 1}, {true, true, true}, 1},
      {"negative orders", {-3, -1, -2}, {true, true, true}, 1},
      {"no renderer counts as order 0", {0, -1, 0}, {true, true, false}, 2},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    std::vector<GameObject*> pieces;
    for (std::size_t i = 0; i < c.orders.size(); ++i) {
      // Pieces are set 0.1 units apart so that they overlap without coinciding; the click at (0.1,
      // 0.1) is common to them.
      pieces.push_back(Piece("p" + std::to_string(i), {0.1f * static_cast<float>(i), 0},
                             c.orders[i], c.renderer[i]));
    }
    Click(Screen({0.1f, 0.1f}));
    const std::string w = "p" + std::to_string(c.winner);
    EXPECT_THAT(log, ElementsAre(w + " down", w + " up"));
    // The runtime lasts for all cases, so pieces left alive would be hit by the next case's click.
    // DestroyImmediate removes them without waiting for a frame.
    for (GameObject* p : pieces) DestroyImmediate(p);
  }
}

TEST_F(Render2dPointerDispatch, ReleaseGoesToThePressedObjectWherever) {
  GameObject* a = Piece("a", {0, 0}, 0);
  // Lies under the release point with a higher order, yet gets nothing: the press ties the release
  // to "a".
  Piece("b", {2, 0}, 5);
  rt.PointerDown(Screen({0, 0}));
  rt.Frame();
  rt.PointerMove(Screen({2, 0}));
  rt.Frame();
  rt.PointerUp(Screen({2, 0}));
  rt.Frame();
  EXPECT_THAT(log, ElementsAre("a down", "a up"));
  // The release carries the position where the pointer was let go, not where it was pressed.
  EXPECT_EQ(a->GetComponent<PointerProbe>()->lastPosition, Screen({2, 0}));
}

TEST_F(Render2dPointerDispatch, PressOnNothingSendsNothing) {
  Piece("a", {0, 0}, 0);
  // The press hits nothing, so there is no object to release later. Dragging onto "a" with the
  // button held does not make it the pressed one.
  rt.PointerDown(Screen({2, 2}));
  rt.Frame();
  rt.PointerMove(Screen({0, 0}));
  rt.Frame();
  rt.PointerUp(Screen({0, 0}));
  rt.Frame();
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(Render2dPointerDispatch, PressAndReleaseBetweenFramesGiveBothInOneFrame) {
  Piece("a", {0, 0}, 0);
  // Both inputs wait for the same frame. They have to be handled one after the other; looking just
  // at the final button state would lose the press.
  rt.PointerDown(Screen({0, 0}));
  rt.PointerUp(Screen({0, 0}));
  rt.Frame();
  EXPECT_THAT(log, ElementsAre("a down", "a up"));
}

TEST_F(Render2dPointerDispatch, InactiveDisabledOrDestroyedTargetsAreSkipped) {
  // Orders fall from 9 to 1, so a candidate that was wrongly kept would win over everything made
  // after it.
  GameObject* inactive = Piece("inactive", {0, 0}, 9);
  inactive->SetActive(false);
  GameObject* offCollider = Piece("offCollider", {0, 0}, 8);
  offCollider->GetComponent<BoxCollider2D>()->set_enabled(false);
  GameObject* dying = Piece("dying", {0, 0}, 7);
  Destroy(dying);
  // Lets the Destroy take effect before the click.
  rt.Frame();
  GameObject* quiet = Piece("quiet", {0, 0}, 6);
  quiet->GetComponent<PointerProbe>()->set_enabled(false);  // hit, but its handler is off
  Piece("low", {0, 0}, 1);
  Click(Screen({0, 0}));
  // "quiet" still takes the hit although its handler is off, and so hides "low". A disabled
  // collider, in contrast, lets the press through to what lies beneath.
  EXPECT_THAT(log, IsEmpty());

  DestroyImmediate(quiet);
  Click(Screen({0, 0}));
  EXPECT_THAT(log, ElementsAre("low down", "low up"));
}

TEST_F(Render2dPointerDispatch, NoReleaseForAPressedObjectThatWentAway) {
  GameObject* a = Piece("a", {0, 0}, 0);
  GameObject* b = Piece("b", {2, 0}, 0);
  rt.PointerDown(Screen({0, 0}));
  rt.Frame();
  // Goes inactive between press and release, so its "up" is dropped. The lost press must not hold
  // back the next one, on "b", which is then destroyed while pressed.
  a->SetActive(false);
  rt.PointerUp(Screen({0, 0}));
  rt.Frame();
  rt.PointerDown(Screen({2, 0}));
  rt.Frame();
  Destroy(b);
  rt.Frame();
  rt.PointerUp(Screen({2, 0}));
  rt.Frame();
  EXPECT_THAT(log, ElementsAre("a down", "b down"));
}

TEST_F(Render2dPointerDispatch, CollidersTurnAndScaleWithTheirObject) {
  GameObject* go = Piece("a", {0, 0}, 0);
  auto* box = go->GetComponent<BoxCollider2D>();
  // With the offset below, the box spans x from 0 to 2 and y from -0.25 to 0.25 relative to the
  // object.
  box->size = {2, 0.5f};
  box->offset = {1, 0};
  struct Case {
    Vec2 world;
    bool inside;
  };
  EXPECT_TRUE(box->OverlapPoint({1.9f, 0.2f}));
  EXPECT_FALSE(box->OverlapPoint({-0.1f, 0}));
  go->transform().SetLocalEulerZ(90);  // the box now runs up the y axis
  // After the turn the span is x from -0.25 to 0.25 and y from 0 to 2, so (0.2, 1) is inside and
  // (0.3, 1) is not.
  for (const Case& c : {Case{{0, 1.9f}, true}, Case{{1.5f, 0}, false}, Case{{0.2f, 1}, true},
                        Case{{0.3f, 1}, false}}) {
    EXPECT_EQ(box->OverlapPoint(c.world), c.inside) << c.world.x << "," << c.world.y;
  }
  // Scale applies to both size and offset, so the box now reaches y = 4.
  go->transform().SetLocalScale({2, 2, 1});
  EXPECT_TRUE(box->OverlapPoint({0, 3.9f}));
  EXPECT_FALSE(box->OverlapPoint({0, 4.1f}));
  // A zero x scale leaves the box without width. Even a point on its axis must count as outside.
  go->transform().SetLocalScale({0, 2, 1});
  EXPECT_FALSE(box->OverlapPoint({0, 1}));
}

TEST_F(Render2dPointerDispatch, UiAboveTheWorld) {
  FakeUi ui;
  GameObject* button = UiObject("button");
  // The order is far below the piece's 1000, but orders are not compared between UI and world: a
  // UI hit comes first.
  ui.entries.push_back({{0, 0, 1080, 300}, button, -50});
  const int id = PointerDispatch::AddProvider(&ui, 100);
  Piece("piece", {0, -4}, 1000);  // screen y 192, under the UI strip
  Piece("free", {0, 0}, 0);

  Click(Screen({0, -4}));
  EXPECT_THAT(log, ElementsAre("button enter", "button down", "button up", "button click"));
  log.clear();
  Click(Screen({0, 0}));
  // Moving off the button is reported before the new press. "free" is a world object and gets
  // neither enter nor click.
  EXPECT_THAT(log, ElementsAre("button exit", "free down", "free up"));

  PointerDispatch::RemoveProvider(id);
  log.clear();
  // The same point as the first click; with the provider removed, it reaches the piece beneath.
  Click(Screen({0, -4}));
  EXPECT_THAT(log, ElementsAre("piece down", "piece up"));
}

TEST_F(Render2dPointerDispatch, ProvidersByPriorityThenOrder) {
  FakeUi low, high, highToo;
  GameObject* a = UiObject("a");
  GameObject* b = UiObject("b");
  GameObject* c = UiObject("c");
  // Covers the full screen with the largest order of the three, but at priority 10 it is reached
  // only where both providers of priority 20 miss, such as y = 1500.
  low.entries.push_back({{0, 0, 1080, 1920}, a, 1000});
  high.entries.push_back({{0, 0, 1080, 960}, b, 1});
  highToo.entries.push_back({{0, 0, 1080, 960}, c, 2});
  PointerDispatch::AddProvider(&high, 20);
  PointerDispatch::AddProvider(&low, 10);
  PointerDispatch::AddProvider(&highToo, 20);
  // All three rectangles hold this point. Priority 20 rules out "a", then order 2 beats order 1.
  EXPECT_EQ(PointerDispatch::TopmostAt({10, 10}).object, c);
  // The world flag is false for a hit that came from a provider.
  EXPECT_FALSE(PointerDispatch::TopmostAt({10, 10}).world);
  EXPECT_EQ(PointerDispatch::TopmostAt({10, 1500}).object, a);
  highToo.entries.clear();
  EXPECT_EQ(PointerDispatch::TopmostAt({10, 10}).object, b);
}

TEST_F(Render2dPointerDispatch, UiClickOnlyWhenReleasedOverThePressedObject) {
  FakeUi ui;
  GameObject* ok = UiObject("ok");
  GameObject* cancel = UiObject("cancel");
  ui.entries.push_back({{0, 0, 500, 100}, ok, 0});
  ui.entries.push_back({{600, 0, 400, 100}, cancel, 0});
  PointerDispatch::AddProvider(&ui, 100);

  rt.PointerDown({50, 50});
  rt.Frame();
  rt.PointerMove({700, 50});
  rt.Frame();
  rt.PointerUp({700, 50});
  rt.Frame();
  // Hover follows the pointer even while the button is held, but the release still belongs to
  // "ok". There is no click, as the pointer is over "cancel" by then.
  EXPECT_THAT(log, ElementsAre("ok enter", "ok down", "ok exit", "cancel enter", "ok up"));

  log.clear();
  // The pointer is already over "cancel" from the steps above, so no enter comes before this down.
  rt.PointerDown({700, 50});
  rt.Frame();
  rt.PointerMove({800, 1000});  // off every target and back before release
  rt.Frame();
  rt.PointerMove({710, 60});
  rt.Frame();
  rt.PointerUp({710, 60});
  rt.Frame();
  // Leaving and coming back does not cancel the press; what counts for a click is where the
  // release happens.
  EXPECT_THAT(
      log, ElementsAre("cancel down", "cancel exit", "cancel enter", "cancel up", "cancel click"));
}

TEST_F(Render2dPointerDispatch, UiEventsGoToTheNearestAncestorWithAnEnabledHandler) {
  FakeUi ui;
  GameObject* panel = UiObject("panel");
  GameObject* button = UiObject("button", panel);
  // The hit object itself has no handler, so its events climb to the button, its parent.
  GameObject* label = UiObject("label", button, /*handler=*/false);
  ui.entries.push_back({{0, 0, 100, 100}, label, 0});
  PointerDispatch::AddProvider(&ui, 100);

  Click({50, 50});
  EXPECT_THAT(log, ElementsAre("button enter", "button down", "button up", "button click"));

  log.clear();
  // A disabled handler is passed over like a missing one, so the search goes on up to the panel.
  // The button gets no exit, and the panel is entered as a new target.
  button->GetComponent<PointerProbe>()->set_enabled(false);
  Click({60, 60});
  EXPECT_THAT(log, ElementsAre("panel enter", "panel down", "panel up", "panel click"));
}

TEST_F(Render2dPointerDispatch, NoHoverBeforeThePointerIsUsed) {
  FakeUi ui;
  ui.entries.push_back({{0, 0, 100, 100}, UiObject("corner"), 0});
  PointerDispatch::AddProvider(&ui, 100);
  // No input has been given yet, so frames alone must not report a hover, even though the
  // rectangle starts at the screen's corner.
  rt.Frames(3);
  EXPECT_THAT(log, IsEmpty());
  rt.PointerMove({10, 10});
  rt.Frame();
  rt.PointerMove({500, 500});
  rt.Frame();
  EXPECT_THAT(log, ElementsAre("corner enter", "corner exit"));
}

TEST_F(Render2dPointerDispatch, WorldNeedsAMainCamera) {
  Piece("a", {0, 0}, 0);
  // Without the camera a screen point cannot be turned into a world point. (540, 960) would
  // otherwise hit the piece at the origin.
  DestroyImmediate(Camera::main()->gameObject());
  Click({540, 960});
  EXPECT_THAT(log, IsEmpty());
}

TEST(Render2dPointerDispatchReset, AResetDropsProvidersAndThePress) {
  // Declared outside the block because probes from both runtimes write to it.
  std::vector<std::string> log;
  {
    HeadlessRuntime rt;
    auto ui = std::make_unique<FakeUi>();
    GameObject* button = GameObject::Create("button");
    button->AddComponent<PointerProbe>(&log);
    ui->entries.push_back({{0, 0, 100, 100}, button, 0});
    PointerDispatch::AddProvider(ui.get(), 100);
    // Left without a release, so the runtime ends with a press still open.
    rt.PointerDown({10, 10});
    rt.Frame();
    EXPECT_THAT(log, ElementsAre("button enter", "button down"));
  }  // the provider is gone with the runtime; a later test must not reach it
  HeadlessRuntime rt;
  testing2d::MakeMainCamera(5);
  GameObject* piece = GameObject::Create("piece");
  // Much larger than the view, which is 10 units high and 5.625 wide, so (10, 10) hits the piece
  // exactly where the old button used to be.
  piece->AddComponent<BoxCollider2D>()->size = {100, 100};
  piece->AddComponent<PointerProbe>(&log);
  log.clear();
  rt.PointerDown({10, 10});
  rt.Frame();
  rt.PointerUp({10, 10});
  rt.Frame();
  // An exact match: any button event here would mean that the old provider or press had survived.
  EXPECT_THAT(log, ElementsAre("piece down", "piece up"));
}

}  // namespace
}  // namespace engine
