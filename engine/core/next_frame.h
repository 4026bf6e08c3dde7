#pragma once

#include <functional>

namespace engine {

// Runs `fn` once, on the main thread, at the start of the next frame (before input). Platform
// operations use it to answer "later, never inside the call". An engine reset drops the calls not
// yet run.
void CallNextFrame(std::function<void()> fn);

}  // namespace engine
