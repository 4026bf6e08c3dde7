/*
 * Builds the window's open and close states around a single bool and passes their progress to
 * `show`. A window closed while still opening goes straight to Closing, and one reopened while
 * closing goes back to Opening, so this machine deactivates the object only when a closing clip
 * reaches its end.
 */
#include "foundation/window_animation.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "foundation/game_window_controller.h"
#include "foundation/self_deactivate.h"

namespace lastpiece {

void SetUpWindowAnimator(engine::Animator& animator, float seconds,
                         std::function<void(float shown)> show) {
  using Condition = engine::AnimatorCondition;
  const std::string open = GameWindowController::_openId;
  const Condition opened{open, Condition::Mode::True};
  const Condition closed{open, Condition::Mode::False};
  animator.AddBool(open);
  animator.AddState("Closed", {0, false, [show](float) { show(0); }});
  animator.AddState("Opening", {seconds, false, [show](float t) { show(t); }});
  animator.AddState("Open", {0, false, [show](float) { show(1); }});
  // Runs `show` backwards: a quarter of the way through, it gets 1 - 0.25 = 0.75.
  auto& closing = animator.AddState("Closing", {seconds, false, [show](float t) { show(1 - t); }});
  engine::GameObject* window = animator.gameObject();
  // Reuses a SelfDeactivate already on the window, so the object does not get a second one.
  auto* deactivate = window->GetComponent<SelfDeactivate>();
  if (!deactivate) deactivate = window->AddComponent<SelfDeactivate>();
  closing.onClipEnd.push_back([deactivate] { deactivate->Deactivate(); });
  animator.AddTransition({"Closed", "Opening", {opened}, {}});
  animator.AddTransition({"Opening", "Closing", {closed}, {}});
  animator.AddTransition({"Opening", "Open", {}, 1.0f});
  animator.AddTransition({"Open", "Closing", {closed}, {}});
  animator.AddTransition({"Closing", "Opening", {opened}, {}});
}

}  // namespace lastpiece
