#include "audio/click_sound.h"

#include <string>

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"

namespace lastpiece {

void ClickSound::Start() {
  auto* button = GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::Log::Warning("ClickSound on '" + gameObject()->name() + "': no button to listen to");
    return;
  }
  // The button may outlive this component; a dead one must not be called.
  button->onClick.AddListener([this, alive = lifetime()] {
    if (alive) OnClick();
  });
}

void ClickSound::OnClick() const {
  if (_playWithoutBGM) {
    AudioManager::Instance()->PlaySound2DWithoutBGM(_sound);
  } else {
    AudioManager::Instance()->PlaySound2D(_sound);
  }
}

}  // namespace lastpiece
