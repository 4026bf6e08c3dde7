#pragma once

#include <string>

#include "engine/assets/game_event.h"
#include "engine/core/component.h"
#include "game_ui/followed_string.h"

namespace engine {
class UIImage;
class UIText;
}  // namespace engine

namespace lastpiece {

class LevelsSO;

// The header of the start screen's puzzle page: the current set's icon and its name as it
// stands.
class LevelInfoUI : public engine::Behaviour {
 public:
  // Screen data.
  engine::UIImage* _levelIcon = nullptr;
  engine::UIText* _levelText = nullptr;
  LevelsSO* _currentLevel = nullptr;
  engine::GameEvent* _updatePuzzleListEvent = nullptr;

  void UpdateUI();
  void UpdateString(const std::string& setName);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FollowCurrentSetName();

  FollowedString _followedName;
};

}  // namespace lastpiece
