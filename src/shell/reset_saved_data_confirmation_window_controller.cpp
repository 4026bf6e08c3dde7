/*
 * Turns the confirmed reset into one raised event; the deleting is left to listeners.
 */
#include "shell/reset_saved_data_confirmation_window_controller.h"

#include "foundation/optional_wiring.h"

namespace lastpiece {

void ResetSavedDataConfirmationWindowController::DeleteSavedGames() {
  Raise(_deleteSavedGamesEvent);
}

}  // namespace lastpiece
