#pragma once

#include "engine/core/component.h"

namespace lastpiece {

// The quit confirmation's action: ends the app.
class QuitConfirmationWindow : public engine::Behaviour {
 public:
  void QuitGame();
};

}  // namespace lastpiece
