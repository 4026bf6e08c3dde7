/*
 * Finds the label in Awake and writes it once in Start; a version of 1.2 reads "v1.2".
 */
#include "shell/version_display_text.h"

#include "engine/platform/app_info.h"
#include "engine/ui/ui_text.h"

namespace lastpiece {

void VersionDisplayText::Awake() {
  _text = GetComponent<engine::UIText>();
}

void VersionDisplayText::Start() {
  if (engine::UIText* text = _text.get()) text->text = "v" + engine::AppVersion();
}

}  // namespace lastpiece
