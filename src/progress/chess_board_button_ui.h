#pragma once

#include <string>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/core/component.h"

namespace engine {
class Button;
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

namespace lastpiece {

class ChessBoardThemeLibrarySO;
class ChessBoardThemeSO;
class RunTimeGameData;

// One entry of the board-theme list: the theme's icon and name, shown selected when it is the
// current theme; a tap on an unselected entry makes its theme current.
class ChessBoardButtonUI : public engine::Behaviour {
 public:
  // Screen data.
  ChessBoardThemeLibrarySO* _chessBoardThemeLibrary = nullptr;
  RunTimeGameData* _runTimeGameData = nullptr;
  engine::UIText* _boardThemeNameText = nullptr;
  engine::UIImage* _boardThemeIcon = nullptr;
  engine::GameObject* _buttonSelectedBackground = nullptr;
  engine::GameObject* _buttonUnselectedBackground = nullptr;
  engine::GameObject* _notSectedIcon = nullptr;
  engine::GameObject* _sectedIcon = nullptr;
  engine::GameEvent* _updateUIEvent = nullptr;
  engine::StringGameEvent* _setCurrentChessBoardThemeEvent = nullptr;

  // Binds the entry to the library's theme of that guid (none when the library lacks it) and
  // draws it.
  void Configure(const std::string& chessBoardThemeGuid);
  void UpdateUI();
  // Asks for the entry's theme to become current, then has every view redraw.
  void SetChessBoardTheme();

  const std::string& chessBoardThemeGuid() const { return _chessBoardThemeGuid; }
  const ChessBoardThemeSO* chessBoardTheme() const { return _chessBoardTheme; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnClick();
  void StopFollowingLanguage();

  std::string _chessBoardThemeGuid;
  ChessBoardThemeSO* _chessBoardTheme = nullptr;
  engine::Button* _button = nullptr;
  int _languageListener = 0;
};

}  // namespace lastpiece
