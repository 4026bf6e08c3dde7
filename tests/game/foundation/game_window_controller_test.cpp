/*
 * Drives windows through enabling, disabling, the back key, the close-all event and an animated
 * close, and checks whether the object is still active and whether the shared registry still
 * reports an open window. MakeWindow sets the flag and the event before activation, and
 * PressBackKey sends the key through real frames. A window without an animator is deactivated
 * within the close itself; one with an animator stays active and registered until its closing clip
 * has run out.
 */
#include "foundation/game_window_controller.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/assets/game_event.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "foundation/game_window_manager.h"
#include "foundation/window_animation.h"

namespace lastpiece {
namespace {

class GameWindowControllerTest : public ::testing::Test {
 protected:
  // Built inactive so every component is wired before the window first enables.
  GameWindowController* MakeWindow(const char* name, bool backKey, engine::GameEvent* closeAll,
                                   float animationSeconds = 0) {
    auto* go = engine::GameObject::Create(name, nullptr, false);
    if (animationSeconds > 0) {
      auto* animator = go->AddComponent<engine::Animator>();
      SetUpWindowAnimator(*animator, animationSeconds,
                          [this](float shown) { this->shown = shown; });
    }
    auto* window = go->AddComponent<GameWindowController>();
    window->_closeWindowWhenPressedEsc = backKey;
    window->_closeAllOpenWindowsEvent = closeAll;
    go->SetActive(true);
    return window;
  }

  // Holds the key for one frame and releases it in the next, so the press reaches an update and a
  // second call counts as a new press.
  void PressBackKey() {
    rt.Key(engine::Key::Escape, true);
    rt.Frame();
    rt.Key(engine::Key::Escape, false);
    rt.Frame();
  }

  // The step is exact in binary floating point, so frame counts turn into clip time without drift:
  // 4 frames are 0.5 s.
  engine::HeadlessRuntime rt{0.125f};
  engine::GameEvent closeAll{"CloseAllOpenWindows"};
  // Written by the window animation; -1 lies outside the 0 (closed) and 1 (open) that the clips
  // end on, so a value never written cannot pass for either.
  float shown = -1;
};

TEST_F(GameWindowControllerTest, EnabledWindowCountsAsOpenUntilDisabled) {
  GameWindowController* window = MakeWindow("Window", false, &closeAll);
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
  window->gameObject()->SetActive(false);
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
}

TEST_F(GameWindowControllerTest, ReEnablingRegistersAndSubscribesOnceEachTime) {
  GameWindowController* window = MakeWindow("Window", false, &closeAll);
  int closes = 0;
  closeAll.AddListener([&closes] { ++closes; });
  // Two off-and-on rounds would pile up registrations or subscriptions if disabling did not undo
  // what enabling did.
  window->gameObject()->SetActive(false);
  window->gameObject()->SetActive(true);
  window->gameObject()->SetActive(false);
  window->gameObject()->SetActive(true);
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
  closeAll.Raise();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
  // Disabled, it no longer listens: a later raise leaves it closed and registers nothing.
  closeAll.Raise();
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
}

TEST_F(GameWindowControllerTest, BackKeyClosesEveryFlaggedWindowAtOnce) {
  GameWindowController* a = MakeWindow("A", true, nullptr);
  GameWindowController* b = MakeWindow("B", true, nullptr);
  GameWindowController* stays = MakeWindow("Stays", false, nullptr);
  rt.Frame();
  PressBackKey();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(stays->gameObject()->activeSelf());
  // Only the unflagged window still holds the registry open here; A and B have left it.
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
}

TEST_F(GameWindowControllerTest, CloseAllClosesEveryListeningWindowWhateverItsBackKeyFlag) {
  GameWindowController* a = MakeWindow("A", true, &closeAll);
  GameWindowController* b = MakeWindow("B", false, &closeAll);
  // Without an event the window has nothing to subscribe to, so the raise cannot reach it.
  GameWindowController* deaf = MakeWindow("Deaf", false, nullptr);
  closeAll.Raise();
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(deaf->gameObject()->activeSelf());
}

TEST_F(GameWindowControllerTest, OpenWithoutAnimatorDoesNothing) {
  GameWindowController* window = MakeWindow("Window", false, nullptr);
  window->gameObject()->SetActive(false);
  // Open neither activates nor registers a window that has no animator; such a window is shown
  // with SetActive.
  window->Open();
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
}

TEST_F(GameWindowControllerTest, AnimatedWindowStaysOpenUntilItsClosingClipEnds) {
  GameWindowController* window = MakeWindow("Animated", false, &closeAll, 0.5f);
  auto* animator = window->GetComponent<engine::Animator>();
  // 6 frames are 0.75 s, enough for the 0.5 s opening clip to finish.
  rt.Frames(6);
  EXPECT_EQ(animator->currentStateName(), "Open");
  EXPECT_FLOAT_EQ(shown, 1);
  window->Close();
  // No frame has run since Close, which only starts the clip: the window must still count as open.
  EXPECT_TRUE(window->gameObject()->activeSelf());
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
  rt.Frames(3);  // 0.375 s of the 0.5 s closing clip
  EXPECT_EQ(animator->currentStateName(), "Closing");
  EXPECT_TRUE(window->gameObject()->activeSelf());
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
  EXPECT_LT(shown, 1);
  // Now 6 frames, 0.75 s, have passed since Close. The clip is over, the window has deactivated
  // itself, and that took it out of the registry.
  rt.Frames(3);
  EXPECT_FALSE(window->gameObject()->activeSelf());
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
  EXPECT_FLOAT_EQ(shown, 0);
}

TEST_F(GameWindowControllerTest, AnimatedWindowOpensAgainWhenReactivated) {
  GameWindowController* window = MakeWindow("Animated", true, nullptr, 0.25f);
  auto* animator = window->GetComponent<engine::Animator>();
  rt.Frames(4);
  PressBackKey();
  rt.Frames(4);
  ASSERT_FALSE(window->gameObject()->activeSelf());
  window->gameObject()->SetActive(true);
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
  // The flag is set by the enabling itself, before a frame has run and without a call to Open; the
  // next 4 frames then carry the animator to its open state.
  EXPECT_TRUE(animator->GetBool(GameWindowController::_openId));
  rt.Frames(4);
  EXPECT_EQ(animator->currentStateName(), "Open");
}

}  // namespace
}  // namespace lastpiece
