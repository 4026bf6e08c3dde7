#pragma once

#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/render2d/sprite.h"
#include "progress/locales.h"

namespace lastpiece {

// One interface language as its button shows it.
class LanguageConfigSO : public engine::DataAsset {
 public:
  explicit LanguageConfigSO(std::string name = "LanguageConfigSO")
      : engine::DataAsset(std::move(name)) {}

  Locales locale = Locales::None;
  std::string title;
  engine::SpritePtr flagIcon01;  // none: no first flag
  engine::SpritePtr flagIcon02;  // none: no second flag
};

// The languages in the order of their buttons.
class LocaleLibrarySO : public engine::DataAsset {
 public:
  explicit LocaleLibrarySO(std::string name = "LocaleLibrarySO")
      : engine::DataAsset(std::move(name)) {}

  std::vector<LanguageConfigSO*> languageConfigs;
};

}  // namespace lastpiece
