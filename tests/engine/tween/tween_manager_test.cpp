/*
 * Drives a TweenManager by hand with fixed time steps and checks which values reach the setters,
 * in what order, and when completion callbacks run. Each test builds its own manager, so tween
 * state doesn't carry over from one test to the next. The flow is the same throughout: To, Path or
 * Punch registers a tween and returns a handle, Step advances time, and the recorded writes are
 * compared with values worked out by hand. Many steps are fractions such as 0.25 or 0.5, which
 * floats hold exactly, so those results can be compared without a tolerance.
 */
#include "engine/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// A float the tweens read and write.
struct Box {
  float value = 0;
  // Keeps every value the setter received, in order, so a test can see extra or missing writes and
  // not just the last value.
  std::vector<float> written;
  // Both closures capture this, so a Box must stay alive and at the same address for as long as a
  // tween may call them.
  std::function<float()> Get() {
    return [this] { return value; };
  }
  std::function<void(float)> Set() {
    return [this](float v) {
      value = v;
      written.push_back(v);
    };
  }
};

TEST(TweenManager, ValuesAtKnownFrameTimes) {
  struct Case {
    const char* label;
    Ease ease;
    std::vector<float> expected;  // after each 0.25 s step of a 1 s tween from 0 to 8
  };
  // OutQuad is 1 - (1 - t)^2: at t = 0.25 that is 0.4375, times 8 gives 3.5. InQuad is t^2: 0.0625
  // times 8 gives 0.5.
  const Case cases[] = {
      {"linear", Ease::Linear, {2, 4, 6, 8}},
      {"default is OutQuad", kDefaultEase, {3.5f, 6, 7.5f, 8}},
      {"InQuad", Ease::InQuad, {0.5f, 2, 4.5f, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TweenManager tweens;
    Box box;
    Tween t = tweens.To(box.Get(), box.Set(), 8.0f, 1.0f);
    // The default case skips SetEase, so it checks the ease a new tween has when nobody sets one.
    if (c.ease != kDefaultEase) t.SetEase(c.ease);
    // One step more than the four expected values: a finished tween must not write again.
    for (int i = 0; i < 5; ++i) tweens.Step(0.25f);
    EXPECT_EQ(box.written, c.expected);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
  }
}

TEST(TweenManager, StartValueIsReadWhenTheTweenBegins) {
  TweenManager tweens;
  Box box;
  tweens.To(box.Get(), box.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  box.value = 6;
  tweens.Step(0.25f);  // still waiting
  box.value = 2;
  // 0.75 s in all less the 0.5 s delay leaves a quarter of the way from 2 to 10, which is 4. A
  // start value read at creation or during the wait would give another result, for example 7 from
  // 6.
  tweens.Step(0.5f);  // 0.25 s past the delay
  EXPECT_EQ(box.written, (std::vector<float>{4}));
}

TEST(TweenManager, DelayLeftoverCountsAndNothingIsWrittenMeanwhile) {
  TweenManager tweens;
  Box box;
  tweens.To(box.Get(), box.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
  tweens.Step(0.125f);
  EXPECT_TRUE(box.written.empty());
  // 0.375 s in all less the 0.25 s delay leaves 0.125 s. The part of a step that outlasts the
  // delay is used, not thrown away.
  tweens.Step(0.25f);
  EXPECT_EQ(box.written, (std::vector<float>{0.125f}));
}

TEST(TweenManager, StepsInCreationOrderAndCallsBackRightAfterTheFinalValue) {
  TweenManager tweens;
  Calls calls;
  auto log = [&](std::string name) {
    // The name is captured by value because the returned setter outlives the parameter. The
    // expected values are whole, so the cast to int loses nothing.
    return [&calls, name](float v) { calls.push_back(name + "=" + std::to_string(int(v))); };
  };
  auto zero = [] { return 0.0f; };
  tweens.To<float>(zero, log("a"), 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    calls.push_back("a done");
  });
  tweens.To<float>(zero, log("b"), 20, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
    calls.push_back("b done");
  });
  tweens.To<float>(zero, log("c"), 40, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    calls.push_back("c done");
  });
  tweens.Step(0.25f);
  tweens.Step(0.25f);
  // "a done" comes before "b=10", so a callback runs straight after its own tween's last write and
  // not at the end of the step. b is only halfway after 0.5 s and has no "done" entry.
  EXPECT_EQ(calls, (Calls{"a=5", "b=5", "c=20", "a=10", "a done", "b=10", "c=40", "c done"}));
}

TEST(TweenManager, TweenCreatedDuringAStepStartsInTheNextStep) {
  TweenManager tweens;
  Box first, second;
  // Zero duration makes this tween end in the first step, so its callback adds the second tween
  // while the manager is still stepping.
  tweens.To(first.Get(), first.Set(), 1.0f, 0.0f).OnComplete([&] {
    tweens.To(second.Get(), second.Set(), 4.0f, 1.0f).SetEase(Ease::Linear);
  });
  tweens.Step(0.5f);
  EXPECT_EQ(first.written, (std::vector<float>{1}));
  EXPECT_TRUE(second.written.empty());
  // The new tween already counts as active although it has not been stepped.
  EXPECT_EQ(tweens.activeCount(), 1u);
  tweens.Step(0.5f);
  EXPECT_EQ(second.written, (std::vector<float>{2}));
}

TEST(TweenManager, ZeroOrNegativeDurationCompletesAtTheFirstStep) {
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    TweenManager tweens;
    Box box;
    int done = 0;
    Tween t = tweens.To(box.Get(), box.Set(), 3.0f, duration).OnComplete([&] { ++done; });
    // Even with no duration the tween waits for a step; creating it neither writes nor calls back.
    EXPECT_TRUE(t.IsActive());
    tweens.Step(1.0f / 60);
    EXPECT_EQ(box.written, (std::vector<float>{3}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
    tweens.Step(1.0f / 60);
    EXPECT_EQ(done, 1);
  }
}

TEST(TweenManager, DefaultEaseNeverOvershoots) {
  const float ends[] = {0.3f, 1.0f, 100.0f, -7.77f, 0.1f, 1e-3f};
  for (float end : ends) {
    SCOPED_TRACE(end);
    TweenManager tweens;
    Box box;
    tweens.To(box.Get(), box.Set(), end, 1.0f);
    // Sixty frames make up the 1 s duration; the ten extra ones leave room for rounding in the
    // summed steps.
    for (int i = 0; i < 70; ++i) tweens.Step(1.0f / 60);
    ASSERT_FALSE(box.written.empty());
    // Compared exactly: the last write has to be the end value itself, not an interpolated value
    // close to it.
    EXPECT_EQ(box.written.back(), end);
    for (float v : box.written) {
      EXPECT_LE(std::abs(v), std::abs(end));
      EXPECT_GE(v * end, 0);  // same side of 0 as the end
    }
  }
}

TEST(TweenManager, IntegerCountUpCallsOncePerFrameRisesAndEndsOnTheEndValue) {
  TweenManager tweens;
  std::vector<int> values;
  int done = 0;
  tweens.To<int>([] { return 0; }, [&](int v) { values.push_back(v); }, 37, 1.0f).OnComplete([&] {
    ++done;
    // Checked inside the callback to show that the end value has been written before completion is
    // reported.
    EXPECT_EQ(values.back(), 37);
  });
  for (int frame = 0; frame < 80; ++frame) tweens.Step(1.0f / 60);
  EXPECT_EQ(done, 1);
  // One call for each frame of the 1 s, although 0 to 37 holds only 38 different integers: the
  // setter is also called when the rounded value has not changed.
  EXPECT_EQ(values.size(), 60u);
  EXPECT_EQ(values.back(), 37);
  for (std::size_t i = 1; i < values.size(); ++i) {
    EXPECT_GE(values[i], values[i - 1]);
    EXPECT_LE(values[i], 37);
  }
}

TEST(TweenManager, VectorAndColourValues) {
  TweenManager tweens;
  Vec2 v2{0, 0};
  Vec3 v3{1, 1, 1};
  Color c = Color::Black();
  tweens.To<Vec2>([&] { return v2; }, [&](Vec2 v) { v2 = v; }, {4, -8}, 1).SetEase(Ease::Linear);
  tweens.To<Vec3>([&] { return v3; }, [&](Vec3 v) { v3 = v; }, {3, 5, -1}, 1).SetEase(Ease::Linear);
  tweens.To<Color>([&] { return c; }, [&](Color v) { c = v; }, Color::Clear(), 1)
      .SetEase(Ease::Linear);
  // Halfway, each component moves by itself: for the Vec3, 1 to 3 gives 2, 1 to 5 gives 3 and 1 to
  // -1 gives 0. The colour only loses alpha, from 1 to 0.5.
  tweens.Step(0.5f);
  EXPECT_EQ(v2, Vec2(2, -4));
  EXPECT_EQ(v3, Vec3(2, 3, 0));
  EXPECT_EQ(c, Color(0, 0, 0, 0.5f));
  tweens.Step(0.5f);
  EXPECT_EQ(v2, Vec2(4, -8));
  EXPECT_EQ(v3, Vec3(3, 5, -1));
  EXPECT_EQ(c, Color::Clear());
}

TEST(TweenManager, ExpiredLinkDropsTheTweenSilently) {
  TweenManager tweens;
  Box box;
  int done = 0;
  // Held by pointer so that the test can destroy the owner while the tween is still running.
  auto owner = std::make_unique<LifetimeSource>();
  Tween t = tweens.To(box.Get(), box.Set(), 1.0f, 1.0f).SetLink(owner->Token()).OnComplete([&] {
    ++done;
  });
  tweens.Step(0.5f);
  EXPECT_EQ(box.written.size(), 1u);
  owner.reset();
  tweens.Step(0.5f);
  tweens.Step(0.5f);
  EXPECT_EQ(box.written.size(), 1u);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(tweens.activeCount(), 0u);
  t.Kill(true);  // the owner is gone: still nothing
  EXPECT_EQ(box.written.size(), 1u);
  EXPECT_EQ(done, 0);
}

TEST(TweenManager, LinkEndingDuringTheFinalWriteSkipsTheCallback) {
  TweenManager tweens;
  LifetimeSource owner;
  int done = 0;
  // With zero duration the first write is also the last. The setter ends the link in that write,
  // so the link has to be looked at again before the callback runs.
  tweens.To<float>([] { return 0.0f; }, [&](float) { owner.End(); }, 1, 0)
      .SetLink(owner.Token())
      .OnComplete([&] { ++done; });
  tweens.Step(0.1f);
  EXPECT_EQ(done, 0);
}

TEST(TweenManager, KillWithAndWithoutCompleting) {
  TweenManager tweens;
  Box a, b;
  int doneA = 0, doneB = 0;
  Tween ta = tweens.To(a.Get(), a.Set(), 5.0f, 1.0f).OnComplete([&] { ++doneA; });
  Tween tb = tweens.To(b.Get(), b.Set(), 5.0f, 1.0f).OnComplete([&] { ++doneB; });
  ta.Kill();
  // Kill(true) writes the end value and calls back at once, without waiting for a step; the plain
  // Kill above does neither.
  tb.Kill(true);
  EXPECT_TRUE(a.written.empty());
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(b.written, (std::vector<float>{5}));
  EXPECT_EQ(doneB, 1);
  tb.Kill(true);  // already ended
  EXPECT_EQ(doneB, 1);
  tweens.Step(0.5f);
  EXPECT_TRUE(a.written.empty());
  EXPECT_EQ(b.written.size(), 1u);
  // Handles of ended tweens and default handles ignore every call.
  Tween none;
  // Each setter must return a usable handle even when there is no tween behind it, or the chain
  // would break.
  none.SetEase(Ease::Linear).SetDelay(1).OnComplete([&] { ++doneA; }).Kill(true);
  ta.OnComplete([&] { ++doneA; }).Kill(true);
  EXPECT_EQ(doneA, 0);
}

TEST(TweenManager, KillingAnotherTweenDuringAStepSkipsIt) {
  TweenManager tweens;
  Box victim;
  // Declared before the first tween because that tween's setter refers to it; it gets its real
  // handle two lines down. The killer is created first and so steps first, before the victim has
  // written anything.
  Tween later;
  tweens.To<float>([] { return 0.0f; }, [&](float) { later.Kill(); }, 1, 1);
  later = tweens.To(victim.Get(), victim.Set(), 1.0f, 1.0f);
  tweens.Step(0.1f);
  EXPECT_TRUE(victim.written.empty());
}

TEST(TweenManager, IgnoringTheTimeScaleUsesRealTime) {
  TweenManager tweens;
  Box scaled, real;
  tweens.To(scaled.Get(), scaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
  tweens.To(real.Get(), real.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  // The first argument is scaled time, the second real time. The scaled tween is still written in
  // a step of zero length, with its start value 0.
  tweens.Step(0.0f, 0.5f);  // paused game
  EXPECT_EQ(scaled.written, (std::vector<float>{0}));
  EXPECT_EQ(real.written, (std::vector<float>{0.5f}));
}

TEST(TweenManager, ThrowingCallbackIsLoggedDropsOnlyThatTween) {
  std::vector<std::string> errors;
  // The switch and the sink belong to Log as a whole, so both are saved here and put back for the
  // tests that follow.
  const bool wasEnabled = Log::IsEnabled();
  Log::SetEnabled(true);
  Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  TweenManager tweens;
  Box good;
  tweens.To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1,
                   1);
  tweens.To(good.Get(), good.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
  tweens.Step(0.5f);
  tweens.Step(0.5f);
  // Restored before the checks: a failing ASSERT leaves the test at once, and the sink refers to
  // the local errors vector.
  Log::SetSink(std::move(previous));
  Log::SetEnabled(wasEnabled);
  EXPECT_EQ(good.written, (std::vector<float>{0.5f, 1}));
  // Two steps but one error: the tween was dropped at its first throw and did not run again.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad setter"), std::string::npos);
}

TEST(TweenManager, ClearDropsEverythingSilently) {
  TweenManager tweens;
  Box box;
  int done = 0;
  Tween t = tweens.To(box.Get(), box.Set(), 1.0f, 1.0f).OnComplete([&] { ++done; });
  tweens.Clear();
  EXPECT_FALSE(t.IsActive());
  // Longer than the whole duration, so a tween that survived Clear would have written and called
  // back here.
  tweens.Step(2);
  EXPECT_TRUE(box.written.empty());
  EXPECT_EQ(done, 0);
}

TEST(TweenManager, EmptyGetterOrSetterMakesNoTween) {
  TweenManager tweens;
  EXPECT_FALSE(tweens
                   .To<float>(
                       {}, [](float) {}, 1, 1)
                   .IsActive());
  // The getter is present and the setter empty, the reverse of the case above.
  EXPECT_FALSE(tweens.Path([] { return Vec3(); }, {}, {}, {}, {}, 1).IsActive());
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenManager, PathStartsWhereTheValueIsAndEndsOnTheEndPoint) {
  TweenManager tweens;
  Vec3 p{1, 1, 0};
  std::vector<Vec3> written;
  tweens
      .Path([&] { return p; },
            [&](Vec3 v) {
              p = v;
              written.push_back(v);
            },
            {0, 5, 0}, {6, 5, 0}, {5, 0, 0}, 0.4f)
      .SetEase(Ease::Linear);
  p = {-1, 0, 0};  // read when it begins
  // 0.4 s at 60 frames a second is 24 frames, hence 24 writes; the other six steps must add none.
  for (int i = 0; i < 30; ++i) tweens.Step(1.0f / 60);
  ASSERT_EQ(written.size(), 24u);
  EXPECT_EQ(written.back(), Vec3(5, 0, 0));
  // The first point lies one step along the curve from the new start.
  EXPECT_LT(Distance(written.front(), Vec3(-1, 0, 0)), 1.0f);
  // Constant speed: the steps are of nearly equal length.
  for (std::size_t i = 2; i < written.size(); ++i) {
    EXPECT_NEAR(Distance(written[i], written[i - 1]), Distance(written[1], written[0]), 0.05f);
  }
}

TEST(TweenManager, PunchReturnsToTheStartValue) {
  TweenManager tweens;
  Vec3 scale{1, 1, 1};
  float highest = 0;
  int done = 0;
  tweens
      .Punch([&] { return scale; },
             [&](Vec3 s) {
               scale = s;
               highest = std::max(highest, s.x);
             },
             {0.3f, 0.3f, 0}, 0.1f, 10, 1)
      .OnComplete([&] { ++done; });
  // The punch lasts 0.1 s, which is 12 of these frames: ten leave it running and the next ten
  // carry it past the end.
  for (int i = 0; i < 10; ++i) tweens.Step(1.0f / 120);
  EXPECT_EQ(done, 0);
  EXPECT_GT(highest, 1.1f);
  for (int i = 0; i < 10; ++i) tweens.Step(1.0f / 120);
  EXPECT_EQ(done, 1);
  // Exact, so repeated punches can't make the scale drift.
  EXPECT_EQ(scale, Vec3(1, 1, 1));
}

}  // namespace
}  // namespace engine
