/*
 * Draws one language's button from its config and turns a tap into a language change. SetConfig
 * supplies the data and hooks the click. A tap does not redraw anything itself: SetLocale asks
 * LanguageManager, whose change notification leads back to UpdateUI. That way the buttons for the
 * old and the new language both refresh while enabled.
 */
#include "shell/language_button_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "progress/language_manager.h"
#include "shell/language_config_so.h"

namespace lastpiece {
namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

void ShowFlag(const engine::Handle<engine::UIImage>& image, const engine::SpritePtr& flag) {
  engine::UIImage* shown = image.get();
  if (!shown) return;
  // A missing flag hides the whole image object, so no earlier sprite stays visible.
  shown->gameObject()->SetActive(flag != nullptr);
  if (flag) shown->sprite = flag;
}

}  // namespace

void LanguageButtonUI::Awake() {
  TakeOwnButton();
}

void LanguageButtonUI::OnEnable() {
  _languageChangeListener = LanguageManager::onLanguageChange.AddListener([this] { UpdateUI(); });
  // Catches up with a language change that happened while the button was disabled and not
  // listening.
  UpdateUI();
}

void LanguageButtonUI::OnDisable() {
  LanguageManager::onLanguageChange.RemoveListener(_languageChangeListener);
}

void LanguageButtonUI::TakeOwnButton() {
  if (!_button) _button = GetComponent<engine::Button>();
}

void LanguageButtonUI::SetConfig(const LanguageConfigSO* languageConfig) {
  // SetConfig may come before Awake, so the button is looked up here too; a button already set is
  // kept.
  TakeOwnButton();
  _languageConfig = languageConfig;
  if (engine::Button* button = _button.get()) {
    // Drops the listener of an earlier SetConfig, so one tap asks for the language once however
    // often the config is replaced.
    button->onClick.RemoveListener(_clickListener);
    _clickListener = button->onClick.AddListener([this] { SetLocale(); });
  }
  UpdateUI();
}

void LanguageButtonUI::UpdateUI() {
  if (!_languageConfig) return;
  // Everything is hidden first, then one background and one icon are shown, so the look of the
  // previous state cannot remain beside the new one.
  Show(_buttonSelectedBackground, false);
  Show(_buttonUnselectedBackground, false);
  Show(_notSectedIcon, false);
  Show(_sectedIcon, false);
  if (engine::UIImage* flag = _flagImage01.get()) flag->gameObject()->SetActive(false);
  if (engine::UIImage* flag = _flagImage02.get()) flag->gameObject()->SetActive(false);

  if (engine::UIText* text = _languageText.get()) text->text = _languageConfig->title;
  const bool selected = LanguageManager::currentLocale == _languageConfig->locale;
  Show(selected ? _buttonSelectedBackground : _buttonUnselectedBackground, true);
  Show(selected ? _sectedIcon : _notSectedIcon, true);
  ShowFlag(_flagImage01, _languageConfig->flagIcon01);
  ShowFlag(_flagImage02, _languageConfig->flagIcon02);
}

void LanguageButtonUI::SetLocale() {
  if (_languageConfig) LanguageManager::ChangeLocale(_languageConfig->locale);
}

}  // namespace lastpiece
