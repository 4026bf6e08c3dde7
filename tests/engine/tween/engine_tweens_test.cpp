/*
 * Runs tweens through the headless engine to check when they step, where they end and what stops
 * them. A tween made on a transform is moved by the manager during the runtime's frames, after the
 * objects' own updates. Most tests use a 0.25 s frame with one-second linear tweens, so positions
 * fall on exact floats and can be compared for equality. The manager is a shared instance, which
 * is why the reset between runtimes has a test of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/assets/asset_registry.h"
#include "engine/assets/game_event.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Notes the object's x in its own update, before the frame's tweens move it.
class XRecorder : public Behaviour {
 public:
  std::vector<float> seen;
  std::function<void()> onFirstUpdate;

 protected:
  void Update() override {
    seen.push_back(transform().position().x);
    // The exchange empties the member before the call, so the callback runs once, and the function
    // being run stays alive as a temporary.
    if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
  }
};

TEST(EngineTweens, StepAfterTheUpdatesOfTheFrameInWhichTheyAreMade) {
  HeadlessRuntime runtime(0.25f);
  GameObject* go = GameObject::Create("mover");
  auto* recorder = go->AddComponent<XRecorder>();
  // The tween is made inside an update to show that it already steps in that same frame.
  recorder->onFirstUpdate = [go] {
    TweenPosition(go->transform(), {8, 0, 0}, 1).SetEase(Ease::Linear);
  };
  runtime.Frames(5);
  // The first update sees 0 and starts the tween; 8 units in one second at 0.25 s a frame then add
  // 2 before each later update.
  EXPECT_EQ(recorder->seen, (std::vector<float>{0, 2, 4, 6, 8}));
}

TEST(EngineTweens, TransformHelpersReachTheirEnds) {
  struct Case {
    const char* label;
    std::function<Tween(Transform&)> start;
    std::function<bool(const Transform&)> arrived;
  };
  // The child starts at local (5, 1, 1) under a parent at (10, 0, 1), so its world position is
  // (15, 1, 2). That is where the x and z of the world y case come from, and it makes mixing up
  // local and world space show as a wrong end.
  const Case cases[] = {
      {"world position under a moved parent",
       [](Transform& t) {
         return TweenPosition(t, {3, 4, 0}, 0.5f);
       },
       [](const Transform& t) {
         return Distance(t.position(), {3, 4, 0}) < 1e-5f;
       }},
      {"local position",
       [](Transform& t) {
         return TweenLocalPosition(t, {-1, 2, 0}, 0.5f);
       },
       [](const Transform& t) { return t.localPosition() == Vec3(-1, 2, 0); }},
      {"world y keeps x and z", [](Transform& t) { return TweenPositionY(t, 9, 0.5f); },
       [](const Transform& t) {
         return Distance(t.position(), {15, 9, 2}) < 1e-5f;
       }},
      {"uniform scale", [](Transform& t) { return TweenScale(t, 0.5f, 0.5f); },
       [](const Transform& t) { return t.localScale() == Vec3(0.5f, 0.5f, 0.5f); }},
      {"scale",
       [](Transform& t) {
         return TweenScale(t, Vec3{2, 3, 1}, 0.5f);
       },
       [](const Transform& t) { return t.localScale() == Vec3(2, 3, 1); }},
      {"path",
       [](Transform& t) {
         return TweenPath(t, {0, 5, 0}, {5, 5, 0}, {6, -1, 0}, 0.5f);
       },
       [](const Transform& t) {
         return Distance(t.position(), {6, -1, 0}) < 1e-5f;
       }},
      {"punch scale",
       [](Transform& t) {
         // Ends where it began, at scale 1, so the check after the first frame only holds while
         // the punch is still under way.
         return PunchScale(t, {0.3f, 0.3f, 0}, 0.1f, 10, 1);
       },
       [](const Transform& t) { return t.localScale() == Vec3(1, 1, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new runtime for each case, so that no objects or tweens carry over.
    HeadlessRuntime runtime;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 1});
    GameObject* go = GameObject::Create("child", parent);
    go->transform().SetLocalPosition({5, 1, 1});
    int done = 0;
    c.start(go->transform()).OnComplete([&] { ++done; });
    runtime.Frame();
    EXPECT_FALSE(c.arrived(go->transform()));
    // Longer than the longest tween here, 0.5 s, so completion must have been reported by then,
    // and exactly once.
    runtime.Seconds(0.6f);
    EXPECT_TRUE(c.arrived(go->transform()));
    EXPECT_EQ(done, 1);
  }
}

TEST(EngineTweens, GoOnWhileInactiveAndStopSilentlyWhenDestroyed) {
  HeadlessRuntime runtime(0.25f);
  GameObject* go = GameObject::Create("piece");
  int done = 0;
  Tween t = TweenLocalPosition(go->transform(), {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
    ++done;
  });
  go->SetActive(false);
  runtime.Frame();
  // A quarter of the way to 4: the inactive object was still moved.
  EXPECT_EQ(go->transform().localPosition().x, 1);
  Destroy(go);
  // Six frames are 1.5 s, more than the 0.75 s the tween had left, so a tween that survived would
  // have completed and raised the count.
  runtime.Frames(6);  // the destruction lands at the end of the first of these
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(TweenManager::Instance().activeCount(), 0u);
}

TEST(EngineTweens, IgnoringTheTimeScaleKeepsMovingWhilePaused) {
  HeadlessRuntime runtime(0.25f);
  GameObject* go = GameObject::Create("banner");
  // SetUpdate(true) puts this tween on unscaled time; the one below keeps the default and serves
  // as the control.
  TweenLocalPosition(go->transform(), {4, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
  GameObject* other = GameObject::Create("piece");
  TweenLocalPosition(other->transform(), {4, 0, 0}, 1).SetEase(Ease::Linear);
  Time::SetTimeScale(0);
  runtime.Frames(2);
  // Two frames of 0.25 s cover half of the way to 4, although scaled time stands still.
  EXPECT_EQ(go->transform().localPosition().x, 2);
  EXPECT_EQ(other->transform().localPosition().x, 0);
}

TEST(EngineTweens, ResetDropsTweensAndAssetsAndTheStepStaysHooked) {
  // Declared outside the block because the tween's lambdas refer to them and they are read after
  // the runtime has gone.
  float value = 0;
  int done = 0;
  {
    HeadlessRuntime runtime(0.25f);
    AssetRegistry::Instance().Create<GameEvent>("ResetProbe");
    TweenManager::Instance()
        .To<float>([&] { return value; }, [&](float v) { value = v; }, 1, 1)
        .OnComplete([&] { ++done; });
    runtime.Frame();
  }
  // Checked before the next runtime is made, so it is the end of the first one that must have
  // cleared the registry and the tweens.
  EXPECT_EQ(AssetRegistry::Instance().Find("ResetProbe"), nullptr);
  EXPECT_EQ(TweenManager::Instance().activeCount(), 0u);
  const float before = value;
  HeadlessRuntime runtime(0.25f);
  // Four frames make one full second, enough for a leftover tween to move the value and complete.
  runtime.Frames(4);
  EXPECT_EQ(value, before);
  EXPECT_EQ(done, 0);
  // A tween made after the reset is still stepped by the engine.
  float after = 0;
  // With a duration of 0 a single step reaches the end value, so one frame is enough to show the
  // hook works.
  TweenManager::Instance().To<float>([&] { return after; }, [&](float v) { after = v; }, 1, 0);
  runtime.Frame();
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace engine
