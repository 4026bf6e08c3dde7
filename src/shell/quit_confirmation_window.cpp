/*
 * Passes the quit action on to the running engine as a request.
 */
#include "shell/quit_confirmation_window.h"

#include "engine/core/engine.h"

namespace lastpiece {

void QuitConfirmationWindow::QuitGame() {
  engine::Engine::Current().RequestQuit();
}

}  // namespace lastpiece
