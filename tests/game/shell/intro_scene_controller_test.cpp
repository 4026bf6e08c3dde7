/*
 * Tests the intro's progress bar and its hand-over to the start screen, on a clock that advances a
 * fixed step per frame. The intro asks for the wipe once both the background load and a minimum
 * time are done, and the start screen takes over only after wipe-ended is raised. The fixture
 * builds the two scenes, records when the wipe is asked for and lets each test decide when it
 * ends. Times can therefore be checked to within a few frames.
 */
#include "shell/intro_scene_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screens.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/progress_bar.h"
#include "foundation/shared_keys.h"
#include "puzzle/scene_indexes.h"
#include "shell/loading_screen_controller.h"
#include "shell/logger.h"

namespace lastpiece {
namespace {

// The simulated step given to the runtime, so 60 frames make one second and tolerances can be
// written in frames.
constexpr float kFrame = 1.0f / 60;

// Tests fill this by position, so the order of the fields matters: {{}, 4.0f, 60} means no quotes,
// a minimum of 4 s and a load of 60 frames.
struct IntroSetup {
  std::vector<engine::LocalizedString> quotes;
  float minimumSeconds = 4.0f;
  int loadFrames = 3;  // frame ends until the background load holds at 0.9
};

// A manager screen holding only the intro, and an empty "Start" behind it. The test stands in
// for the level loader: it counts the wipe requests and raises wipe-ended itself.
class IntroTest : public ::testing::Test {
 protected:
  // Can run again in one test, but only after an engine reset, since each call registers the
  // scenes and adds its listeners anew.
  void Build(IntroSetup setup = {}) {
    auto& screens = engine::ScreenManager::Get();
    screens.SetAsyncLoadFrames(setup.loadFrames);
    // The setup is captured by value because the scene builder is kept by the registry and must
    // not depend on a parameter that ends with this call.
    RegisterScene(SceneIndexes::MANAGER, [this, setup] {
      // Created inactive, so that no component starts before its references are set. Activating
      // the root at the end of the builder starts them with everything in place.
      engine::GameObject* root = engine::GameObject::Create("Intro", nullptr, false);
      root->AddComponent<engine::Canvas>();
      engine::GameObject* barObject = engine::GameObject::Create("Bar", root);
      bar = barObject->AddComponent<ProgressBar>();
      bar->fill = engine::GameObject::Create("Fill", barObject)->AddComponent<engine::UIImage>();
      label = engine::GameObject::Create("Quote", root)->AddComponent<engine::UIText>();
      intro = root->AddComponent<IntroSceneController>();
      intro->_progressBar = bar;
      intro->_quoteLabel = label;
      intro->_loadingMinimumTimeInSeconds = setup.minimumSeconds;
      intro->_localizedQuotes = setup.quotes;
      intro->_startWipeEvent = &Shared(keys::startWipeEvent);
      intro->_wipeEndedEvent = &Shared(keys::wipeEndedEvent);
      intro->_startLoadingScene = &Shared(keys::startLoadingScene);
      intro->_isLoggingIn = &Shared(keys::isLoggingIn);
      intro->_loadingSave = &Shared(keys::loadingSave);
      loader = root->AddComponent<LoadingScreenController>();
      loader->_loadSceneEvent = &Shared(keys::startLoadingScene);
      root->SetActive(true);
    });
    RegisterScene(SceneIndexes::START_SCREEN,
                  [] { engine::GameObject::Create("StartScreenObject"); });
    screens.AddScreenLoadedListener([this](int index, const std::string&) {
      if (index == SceneIndex(SceneIndexes::START_SCREEN)) ++startLoads;
    });
    Shared(keys::startWipeEvent).AddListener([this] {
      ++wipes;
      wipeTime = engine::Time::time();
    });
    // After this frame the manager scene is up, and the pointers its builder fills can be used by
    // the test.
    runtime.Frame();
  }

  // Frames until the wipe is requested; false after `seconds` without.
  bool RunUntilWipe(float seconds) {
    // A wipe that was counted earlier ends the loop before its first frame and returns true, so
    // wipes must be set back to 0 before a second round.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && wipes == 0; ++i) runtime.Frame();
    return wipes > 0;
  }

  float BarValue() const { return bar->Current(); }

  engine::HeadlessRuntime runtime{kFrame};
  IntroSceneController* intro = nullptr;
  LoadingScreenController* loader = nullptr;
  ProgressBar* bar = nullptr;
  engine::UIText* label = nullptr;
  int wipes = 0;
  int startLoads = 0;
  float wipeTime = -1;
};

TEST(IntroBarTest, TheBarIsTheMeanOfTheLoadsAndTheMinimumTimeRoundedHalfToEven) {
  // A load counts as complete at 0.9, where it holds. {0.9, 0.9} with 0.5 gives (1 + 1 + 0.5) / 3,
  // or 83.33, and 0.9 with 0.25 gives 1.25 / 2, or 62.5, shown as 62. Without any load the minimum
  // time alone is the total.
  const struct {
    std::vector<float> loads;
    float minimum;
    float total;
    float shown;
  } cases[] = {
      {{0.0f}, 0.0f, 0.0f, 0},    {{0.45f}, 0.5f, 50.0f, 50},           {{0.9f}, 1.0f, 100.0f, 100},
      {{0.9f}, 0.25f, 62.5f, 62}, {{0.9f, 0.9f}, 0.5f, 83.333336f, 83}, {{}, 0.5f, 50.0f, 50},
  };
  for (const auto& c : cases) {
    const float total = IntroSceneController::TotalSceneProgress(c.loads, c.minimum);
    EXPECT_FLOAT_EQ(total, c.total);
    EXPECT_EQ(IntroSceneController::RoundedBarValue(total), c.shown);
  }
  // 63.5 and 62.5 are ties and go to the even neighbour, 64 and 62. 62.51 is past the tie and goes
  // up.
  EXPECT_EQ(IntroSceneController::RoundedBarValue(63.5f), 64);
  EXPECT_EQ(IntroSceneController::RoundedBarValue(62.5f), 62);
  EXPECT_EQ(IntroSceneController::RoundedBarValue(62.51f), 63);
}

TEST_F(IntroTest, WithNothingToWaitForTheWipeComesWhenTheMinimumTimeIsUp) {
  Build({{}, 4.0f, 60});  // the load holds at 0.9 after 1 s
  intro->LoadStart();
  // Build has already used up some engine time, so the four seconds are measured from here.
  const float clockStart = engine::Time::time();
  runtime.Seconds(0.5f);
  EXPECT_GT(BarValue(), 0);
  EXPECT_LT(BarValue(), 50);
  ASSERT_TRUE(RunUntilWipe(5));
  EXPECT_NEAR(wipeTime - clockStart, 4.0f, 1.5f * kFrame);
  EXPECT_GE(BarValue(), 99);
  EXPECT_EQ(startLoads, 0);  // held until the wipe has closed
}

TEST_F(IntroTest, ASlowStartScreenKeepsTheIntroWaiting) {
  // The load takes 360 frames, which is 6 s. At 4.5 s the minimum time of 4 s is over, and the
  // load is all that keeps the wipe back.
  Build({{}, 4.0f, 6 * 60});
  intro->LoadStart();
  runtime.Seconds(4.5f);
  EXPECT_EQ(wipes, 0);
  ASSERT_TRUE(RunUntilWipe(2));
  // Measured from the start of the engine's clock, so the frame run inside Build is part of the
  // figure.
  EXPECT_NEAR(wipeTime, 6.0f, 3 * kFrame);
}

TEST_F(IntroTest, SignInAndDownloadFreezeTheMinimumTimeClock) {
  for (const auto flag : {keys::isLoggingIn, keys::loadingSave}) {
    SCOPED_TRACE(flag.Name());
    // Without this the second flag's round would take the first round's wipe for its own.
    wipes = 0;
    Build({{}, 4.0f, 60});
    intro->LoadStart();
    runtime.Seconds(2);
    Shared(flag).SetValue(true);
    // The intro gets one frame to notice the flag before the frozen value is read.
    runtime.Frame();
    const float frozen = intro->currentLoadingTime();
    runtime.Seconds(10);
    EXPECT_EQ(intro->currentLoadingTime(), frozen);
    EXPECT_EQ(wipes, 0);
    // One load at 0.9 and the minimum time at m: (1 + m) / 2.
    const float m = intro->currentLoadingProgress();
    // Two of the four seconds have been counted, hence 0.5, with a tolerance of two frames as a
    // share of those four seconds.
    EXPECT_NEAR(m, 0.5f, 2 * kFrame / 4);
    // nearbyint rounds ties to even by default, as the bar does. With m at exactly 0.5 the bar
    // would show 75.
    EXPECT_EQ(BarValue(), std::nearbyint((1 + m) / 2 * 100));
    Shared(flag).SetValue(false);
    // About two seconds were left when the clock froze, so 2.1 s is enough only if it resumes
    // where it stopped.
    ASSERT_TRUE(RunUntilWipe(2.1f));
    EXPECT_NEAR(intro->currentLoadingTime(), 4.0f, 2 * kFrame);
    runtime.engine().Reset();
  }
}

TEST_F(IntroTest, OneWipeAndOneHandOverHoweverOftenLoadingIsAskedFor) {
  Build();
  intro->LoadStart();
  runtime.Seconds(1);
  const float counted = intro->currentLoadingTime();
  intro->LoadStart();  // ignored: it would restart the clock
  EXPECT_EQ(intro->currentLoadingTime(), counted);
  loader->StartLoadNextScene();
  // Asks directly on the channel and names another scene. The hand-over must still go to the start
  // screen, as checked at the end.
  Shared(keys::startLoadingScene).Raise(SceneIndex(SceneIndexes::GAME_SCREEN));
  ASSERT_TRUE(RunUntilWipe(4));
  runtime.Seconds(1);
  EXPECT_EQ(wipes, 1);
  EXPECT_EQ(startLoads, 0);

  Shared(keys::wipeEndedEvent).Raise();
  // The second wipe-ended finds the hand-over already done and must not load the start screen
  // again.
  Shared(keys::wipeEndedEvent).Raise();
  runtime.Frames(3);
  EXPECT_EQ(startLoads, 1);
  EXPECT_EQ(engine::ScreenManager::Get().activeScreenName(), SceneName(SceneIndexes::START_SCREEN));
  EXPECT_EQ(wipes, 1);
}

// The loader's call leaves the clock alone: after 3 s of waiting 1 s remains, and the wipe comes
// at 4 s of engine time. LoadStart sets the clock to zero, so the 3 s are lost and the wipe comes
// 4 s after the call.
TEST_F(IntroTest, LoadStartRestartsTheClockWhileTheChannelKeepsIt) {
  Build();
  runtime.Seconds(3);
  loader->StartLoadNextScene();
  ASSERT_TRUE(RunUntilWipe(2));
  EXPECT_NEAR(wipeTime, 4.0f, 2 * kFrame);
  runtime.engine().Reset();

  wipes = 0;
  Build();
  runtime.Seconds(3);
  intro->LoadStart();
  const float called = engine::Time::time();
  ASSERT_TRUE(RunUntilWipe(5));
  EXPECT_NEAR(wipeTime - called, 4.0f, 2 * kFrame);
}

TEST_F(IntroTest, NoMinimumTimeAndNoQuotesAreNoTrouble) {
  // Dividing the elapsed time by a minimum of 0 could give NaN. The progress must be 1 instead,
  // and the bar must stay a number.
  Build({{}, 0.0f, 3});
  intro->LoadStart();
  runtime.Frame();
  EXPECT_EQ(intro->currentLoadingProgress(), 1.0f);
  ASSERT_TRUE(RunUntilWipe(1));
  EXPECT_FALSE(std::isnan(BarValue()));
  EXPECT_EQ(label->text, "");
}

TEST_F(IntroTest, TheQuoteFollowsTheLanguage) {
  // The localization settings are static, so they are reset before the test and after it. The
  // Portuguese chosen below would otherwise stay selected.
  engine::LocalizationSettings::Reset();
  engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  Build({{engine::LocalizedString("Quotes", "Quote02")}, 4.0f, 3});
  runtime.Frame();
  const std::string english = label->text;
  EXPECT_EQ(english, engine::LocalizationSettings::GetLocalizedString("Quotes", "Quote02"));
  EXPECT_FALSE(english.empty());
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("pt"));
  runtime.Frame();
  // Comparing with the English text as well catches a lookup that falls back to English, which the
  // next expectation alone would accept.
  EXPECT_NE(label->text, english);
  EXPECT_EQ(label->text, engine::LocalizationSettings::GetLocalizedString("Quotes", "Quote02"));
  engine::LocalizationSettings::Reset();
}

TEST(LoggerTest, InitSilencesTheEngineLog) {
  int lines = 0;
  // The sink and the enabled switch are both global. The old sink is kept here and put back at the
  // end, after logging has been turned on again.
  engine::Log::Sink previous =
      engine::Log::SetSink([&lines](engine::LogLevel, std::string_view) { ++lines; });
  Logger::Init();
  EXPECT_FALSE(engine::Log::IsEnabled());
  engine::Log::Error("unheard");
  EXPECT_EQ(lines, 0);
  engine::Log::SetEnabled(true);
  engine::Log::SetSink(previous);
}

}  // namespace
}  // namespace lastpiece
