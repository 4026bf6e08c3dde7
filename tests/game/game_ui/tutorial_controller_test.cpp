/*
 * Checks that the tutorial controller starts its animation by firing a trigger on the animator
 * beside it, using a two-state machine with empty animations.
 */
#include "game_ui/tutorial_controller.h"

#include "engine/anim/animator.h"
#include "game_ui_fixture.h"

namespace lastpiece {
namespace {

class TutorialControllerTest : public testing::GameUiTest {};

TEST_F(TutorialControllerTest, PlayFiresTheAnimatorsPlayTrigger) {
  engine::GameObject* go = Inactive("Tutorial");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->AddTrigger(TutorialController::kPlayTrigger);
  animator->AddState("Idle", {.apply = [](float) {}});
  animator->AddState("Playing", {.length = 1, .apply = [](float) {}});
  // The trigger is the condition for leaving Idle.
  animator->AddTransition(
      {"Idle",
       "Playing",
       {{TutorialController::kPlayTrigger, engine::AnimatorCondition::Mode::Trigger}},
       {}});
  auto* tutorial = go->AddComponent<TutorialController>();
  go->SetActive(true);
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  tutorial->PlayTutotorial();
  // The state is read after a frame, which gives the animator a chance to act on the trigger.
  rt.Frame();
  EXPECT_EQ(animator->currentStateName(), "Playing");
}

}  // namespace
}  // namespace lastpiece
