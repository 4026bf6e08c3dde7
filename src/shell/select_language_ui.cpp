#include "shell/select_language_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "shell/language_button_ui.h"
#include "shell/language_config_so.h"

namespace lastpiece {

void SelectLanguageUI::Awake() {
  if (!_localeLibrary || !_languageButtonTemplate) return;
  for (const LanguageConfigSO* config : _localeLibrary->languageConfigs) {
    // The copy is made hidden, so SetConfig draws it before its own creation step.
    engine::GameObject* copy =
        engine::Instantiate(*_languageButtonTemplate, _contentTransform.get());
    if (auto* button = copy->GetComponent<LanguageButtonUI>()) button->SetConfig(config);
    copy->SetActive(true);
  }
}

}  // namespace lastpiece
