#pragma once

#include <functional>

namespace engine {
class Animator;
}

namespace lastpiece {

// Gives a window's animator the open/close machine its GameWindowController drives through
// the "open" bool: Closed -> Opening -> Open -> Closing, where the end of Closing deactivates
// the window's object. `show` gets 0 for closed and 1 for fully open (scale, fade...).
void SetUpWindowAnimator(engine::Animator& animator, float seconds,
                         std::function<void(float shown)> show);

}  // namespace lastpiece
