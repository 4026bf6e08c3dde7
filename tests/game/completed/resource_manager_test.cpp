/*
 * Checks how a token's value gets into the coin balance. A token hands itself to the manager on
 * its first frame, or a test calls CollectResource directly; the manager then sends a copy along a
 * Bezier curve to the coin icon's position, counts the value as in flight and adds it to coins on
 * arrival. The tests step short frames and compare coins, valueInFlight and the recorded copies on
 * the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "completed_fixture.h"
#include "engine/tween/bezier.h"

namespace lastpiece {
namespace {

class ResourceManagerTest : public CompletedFixture {
 protected:
  void SetUp() override {
    CompletedFixture::SetUp();
    // Starts again with 10 ms frames, so that frame counts turn into round times: the 0.4 s flight
    // is 40 frames.
    Start(0.01f);
  }

  // A token of `value` seen at this screen point, its first control point up and to the left.
  GameResource* MakeToken(engine::Vec3 at, int value) {
    // Made inactive, so that the value and the control point are in place before SetActive(true)
    // starts the token's life cycle.
    auto* go = engine::GameObject::Create("Token", nullptr, false);
    go->transform().SetPosition(at);
    auto* control = engine::GameObject::Create("ControlPointIn", go);
    // The token has no parent and no scaling, so in the world this is its position plus the
    // offset. The flight test relies on that when it rebuilds the curve.
    control->transform().SetLocalPosition({-200, 250, 0});
    auto* token = go->AddComponent<GameResource>();
    token->value = value;
    token->controlPointIn = &control->transform();
    return token;
  }

  static void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
  }
};

TEST_F(ResourceManagerTest, ACopyFliesTheCurveAtEvenSpeedAndPaysOnArrival) {
  const engine::Vec3 at{300, 800, 0};
  GameResource* token = MakeToken(at, 7);
  token->gameObject()->SetActive(true);
  // A handle can still be tested after its object is destroyed, which a raw pointer can't.
  engine::Handle<engine::GameObject> tokenObject(token->gameObject());
  // Called directly, ahead of the first frame, so the copy can be examined before it has moved.
  manager->CollectResource(*token);

  ASSERT_EQ(copiesMade.size(), 1u);
  engine::GameObject* copy = copiesMade[0].get();
  // It starts, centre-anchored under the icon's position, where the token is seen.
  EXPECT_EQ(copy->parent(), coinIconPos->gameObject());
  auto* rect = copy->GetComponent<engine::RectTransform>();
  EXPECT_EQ(rect->anchorMin().x, 0.5f);
  EXPECT_EQ(rect->anchorMax().y, 0.5f);
  ExpectNear(copy->transform().position(), at, 0.01f);
  EXPECT_TRUE(token->collected());
  EXPECT_EQ(manager->valueInFlight(), 7);

  // The expected curve, built separately from the same four points: start, the token's control
  // point, the deviation object and the icon's position. Their order shapes the curve.
  const engine::BezierPath path({at, at + engine::Vec3{-200, 250, 0},
                                 deviation->transform().position(),
                                 coinIconPos->transform().position()});
  runtime->Frames(20);  // half of 0.4 s
  EXPECT_FALSE(tokenObject) << "the token goes as its copy takes off";
  ExpectNear(copy->transform().position(), path.AtFraction(0.5f), 1.0f);
  EXPECT_EQ(copy->transform().eulerZ(), 0);
  EXPECT_EQ(coins.Value(), 0);
  EXPECT_EQ(redraws.count, 0);

  // 20 + 19 = 39 frames are 0.39 s, just short of landing, and two more make 0.41 s. Stopping on
  // either side of 0.40 s keeps rounding in the summed frame times out of the result.
  runtime->Frames(19);
  EXPECT_EQ(coins.Value(), 0);
  runtime->Frames(2);
  EXPECT_EQ(coins.Value(), 7);
  EXPECT_EQ(redraws.count, 1);
  EXPECT_EQ(effectsMade, 1);
  EXPECT_EQ(manager->valueInFlight(), 0);
  runtime->Frame();
  EXPECT_FALSE(copiesMade[0]) << "the copy goes on arrival";
}

// On a window smaller than the reference the canvas shrinks: the copy still starts where the
// token is seen, at the canvas's scale.
TEST_F(ResourceManagerTest, ACopyStartsWhereTheTokenIsSeenAtAnyScreenSize) {
  for (const engine::Vec2 screenSize : {engine::Vec2{1080, 1920}, engine::Vec2{540, 960}}) {
    SCOPED_TRACE(screenSize.x);
    Start(0.01f, static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    runtime->Frame();  // the canvas takes its scale
    const engine::Vec3 at{screenSize.x * 0.25f, screenSize.y * 0.4f, 0};
    GameResource* token = MakeToken(at, 2);
    token->gameObject()->SetActive(true);
    manager->CollectResource(*token);
    ASSERT_EQ(copiesMade.size(), 1u);
    engine::GameObject* copy = copiesMade[0].get();
    ExpectNear(copy->transform().position(), at, 0.01f);
    const engine::Rect drawn = copy->GetComponent<engine::RectTransform>()->WorldRect();
    // Both sizes have the same 9:16 shape, so height / 1920 is also the scale by width. The copies
    // come out 80 and 40 pixels wide.
    EXPECT_NEAR(drawn.width, 80 * screenSize.y / 1920, 0.01f);
    runtime->Seconds(0.5f);
    EXPECT_EQ(coins.Value(), 2);
    // Cleared because the next pass again expects exactly 2.
    coins.SetValue(0);
  }
}

TEST_F(ResourceManagerTest, ATokenHandsItselfOverOnItsFirstFrame) {
  GameResource* token = MakeToken({500, 500, 0}, 3);
  engine::Handle<engine::GameObject> tokenObject(token->gameObject());
  token->gameObject()->SetActive(true);
  EXPECT_FALSE(token->collected());
  // Nobody calls CollectResource here; the token does it during this frame.
  runtime->Frame();
  EXPECT_FALSE(tokenObject);
  EXPECT_EQ(copiesMade.size(), 1u);
  runtime->Seconds(0.5f);
  EXPECT_EQ(coins.Value(), 3);
}

TEST_F(ResourceManagerTest, CopiesInTheAirEachPayTheirOwnValue) {
  for (int value : {1, 2, 3}) {
    // The copies set off 0.05 s apart, so after the third the oldest has flown 0.15 s at most. All
    // three are still in the air, worth 1 + 2 + 3 = 6.
    MakeToken({200.0f * value, 700, 0}, value)->gameObject()->SetActive(true);
    runtime->Frames(5);
  }
  EXPECT_EQ(manager->valueInFlight(), 6);
  runtime->Seconds(0.5f);
  EXPECT_EQ(coins.Value(), 6);
  EXPECT_EQ(redraws.count, 3);
  EXPECT_EQ(effectsMade, 3);
  EXPECT_EQ(coinIcon->transform().localScale().x, 1);
}

TEST_F(ResourceManagerTest, CopiesStillInTheAirPayWhenTheManagerGoes) {
  MakeToken({200, 700, 0}, 9)->gameObject()->SetActive(true);
  runtime->Frames(10);
  ASSERT_EQ(manager->valueInFlight(), 9);
  // The copy has flown about 0.1 s of its 0.4 s, so the 9 coins can be there a frame later only if
  // they are paid as the manager goes. The check one second on would catch a second payment.
  engine::Destroy(manager->gameObject());
  runtime->Frame();
  EXPECT_EQ(coins.Value(), 9);
  runtime->Seconds(1);
  EXPECT_EQ(coins.Value(), 9);
}

TEST_F(ResourceManagerTest, BalanceAndFlightsStopAtTheLargestCountInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  coins.SetValue(kMax - 5);
  MakeToken({200, 700, 0}, kMax)->gameObject()->SetActive(true);
  // kMax + 10 in flight and kMax - 5 + kMax on landing would both overflow, which is undefined for
  // a signed int, so the sums have to be capped before they are stored. The balance ends at kMax
  // whichever copy lands first.
  MakeToken({400, 700, 0}, 10)->gameObject()->SetActive(true);
  runtime->Frames(2);
  EXPECT_EQ(manager->valueInFlight(), kMax);
  runtime->Seconds(0.5f);
  EXPECT_EQ(coins.Value(), kMax);
}

TEST_F(ResourceManagerTest, WithoutACopyToFlyTheCoinsLandAtOnce) {
  // With nothing to copy, the value has to go into coins inside the call itself; no frame is run
  // before the checks.
  manager->_flyingResourcePf = nullptr;
  GameResource* token = MakeToken({200, 700, 0}, 4);
  token->gameObject()->SetActive(true);
  manager->CollectResource(*token);
  EXPECT_EQ(coins.Value(), 4);
  EXPECT_EQ(manager->valueInFlight(), 0);
}

TEST_F(ResourceManagerTest, ATokenIsPaidOnlyOnce) {
  GameResource* token = MakeToken({200, 700, 0}, 5);
  token->gameObject()->SetActive(true);
  manager->CollectResource(*token);
  // The first call marked the token as collected, so this one must do nothing. Paying again would
  // give 10.
  manager->CollectResource(*token);
  runtime->Seconds(1);
  EXPECT_EQ(coins.Value(), 5);
}

TEST_F(ResourceManagerTest, TheSceneManagerIsTheOneInstance) {
  EXPECT_EQ(ResourceManager::Instance(), manager);
}

}  // namespace
}  // namespace lastpiece
