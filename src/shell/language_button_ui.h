#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class UIImage;
class UIText;
}  // namespace engine

namespace lastpiece {

class LanguageConfigSO;

// One language's button: its title, up to two flags, and the selected or unselected look after
// the current language. Tapping it asks for that language; the redraw follows the change.
class LanguageButtonUI : public engine::Behaviour {
 public:
  engine::Handle<engine::UIText> _languageText;
  engine::Handle<engine::UIImage> _flagImage01;
  engine::Handle<engine::UIImage> _flagImage02;
  engine::Handle<engine::GameObject> _buttonSelectedBackground;
  engine::Handle<engine::GameObject> _buttonUnselectedBackground;
  engine::Handle<engine::GameObject> _notSectedIcon;
  engine::Handle<engine::GameObject> _sectedIcon;
  engine::Handle<engine::Button> _button;  // the object's own when not set

  void SetConfig(const LanguageConfigSO* languageConfig);
  void UpdateUI();
  void SetLocale();

  const LanguageConfigSO* languageConfig() const { return _languageConfig; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TakeOwnButton();

  const LanguageConfigSO* _languageConfig = nullptr;
  int _clickListener = 0;
  int _languageChangeListener = 0;
};

}  // namespace lastpiece
