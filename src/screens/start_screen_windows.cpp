/*
 * Builds the two confirmation windows, for resetting saved data and for quitting, from one shared
 * layout. BuildConfirmation makes the modal and wires Cancel to close it, but leaves the
 * confirming button without an action; each public function adds its own component to the window's
 * root and connects that button to it.
 */
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "foundation/game_window_controller.h"
#include "foundation/shared_keys.h"
#include "screens/game_ui_widgets.h"
#include "screens/start_screen_parts.h"
#include "shell/quit_confirmation_window.h"
#include "shell/reset_saved_data_confirmation_window_controller.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kResetPanel{920, 760};
constexpr Vec2 kQuitPanel{880, 560};
constexpr Vec2 kHalfButton{360, 120};
constexpr float kButtonsFromBottom = 110;

// Plain pointers into the built window, not ownership; the struct can go once the button is wired.
struct Confirmation {
  ModalWindow modal;
  engine::Button* confirm = nullptr;
};

// A question with a body text, Cancel on the left and the confirming button on the right.
Confirmation BuildConfirmation(GameObject* windows, const char* name, Vec2 panel,
                               const char* titleKey, const char* bodyKey, const char* confirmKey) {
  Confirmation c;
  c.modal = BuildModalWindow(windows, name, panel, UiText(titleKey),
                             &Shared(keys::closeAllOpenWindowsEvent));
  // Heights are measured from the panel's centre. For the 760-unit reset panel the buttons sit at
  // -270 and the body runs from 230 down to -180, 30 above their top edge at -210. A panel that is
  // too low would make bodyHeight negative.
  const float buttonsY = -panel.y / 2 + kButtonsFromBottom;
  const float bodyTop = panel.y / 2 - 150;
  const float bodyHeight = bodyTop - (buttonsY + kHalfButton.y / 2) - 30;
  AddLabel(c.modal.panel, "Body", UiText(bodyKey), ui_look::kBodySize, ui_look::kMutedInk,
           {panel.x - 120, bodyHeight}, {0, bodyTop - bodyHeight / 2});
  GameWindowController* window = c.modal.window;
  AddTextButton(c.modal.panel, "Cancel", UiText("Cancel"), kHalfButton,
                {-(kHalfButton.x / 2 + 20), buttonsY})
      ->onClick.AddListener([window] { window->Close(); });
  // The key serves both as the object's name and as the text entry.
  c.confirm = AddTextButton(c.modal.panel, confirmKey, UiText(confirmKey), kHalfButton,
                            {kHalfButton.x / 2 + 20, buttonsY}, ButtonKind::Primary);
  return c;
}

}  // namespace

GameObject* BuildResetWindow(GameObject* windows) {
  const Confirmation c = BuildConfirmation(windows, "ResetSavedDataWindow", kResetPanel,
                                           "ResetTitle", "ResetBody", "ResetConfirm");
  auto* reset = c.modal.root->AddComponent<ResetSavedDataConfirmationWindowController>();
  reset->_deleteSavedGamesEvent = &Shared(keys::deleteSavedGamesEvent);
  // Copied out of the local struct, so the listener holds the pointer itself and not a reference
  // to something gone after return.
  GameWindowController* window = c.modal.window;
  c.confirm->onClick.AddListener([reset, window] {
    // The data is deleted first and the window closed after; quitting, below, has no closing step.
    reset->DeleteSavedGames();
    window->Close();
  });
  return c.modal.root;
}

GameObject* BuildQuitWindow(GameObject* windows) {
  const Confirmation c =
      BuildConfirmation(windows, "QuitWindow", kQuitPanel, "QuitTitle", "QuitBody", "QuitConfirm");
  auto* quit = c.modal.root->AddComponent<QuitConfirmationWindow>();
  c.confirm->onClick.AddListener([quit] { quit->QuitGame(); });
  return c.modal.root;
}

}  // namespace lastpiece
