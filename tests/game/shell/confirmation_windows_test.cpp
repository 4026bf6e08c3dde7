/*
 * Checks that confirming a reset raises the deletion event exactly once without asking the app to
 * quit, and that confirming the quit window does ask for it.
 */
#include <gtest/gtest.h>

#include "engine/assets/game_event.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "shell/quit_confirmation_window.h"
#include "shell/reset_saved_data_confirmation_window_controller.h"

namespace lastpiece {
namespace {

TEST(ConfirmationWindows, QuitEndsTheAppAndResetAsksForTheProgressToGo) {
  engine::HeadlessRuntime runtime;
  engine::GameEvent deleteSavedGames{"deleteSavedGamesEvent"};
  int resets = 0;
  deleteSavedGames.AddListener([&resets] { ++resets; });
  auto* go = engine::GameObject::Create("Windows");
  auto* reset = go->AddComponent<ResetSavedDataConfirmationWindowController>();
  reset->_deleteSavedGamesEvent = &deleteSavedGames;
  reset->DeleteSavedGames();
  EXPECT_EQ(resets, 1);
  // Checked between the two confirmations, so the request seen below can only come from QuitGame.
  EXPECT_FALSE(engine::Engine::Current().quitRequested());
  go->AddComponent<QuitConfirmationWindow>()->QuitGame();
  EXPECT_TRUE(engine::Engine::Current().quitRequested());
  // Clears the quit request, which is engine state and would otherwise still be set for whatever
  // uses this engine next.
  engine::Engine::Current().Reset();
}

}  // namespace
}  // namespace lastpiece
