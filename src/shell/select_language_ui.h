#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace lastpiece {

class LocaleLibrarySO;

// The language window's list: one button per language of the library, built once at creation
// from a hidden button template, in library order.
class SelectLanguageUI : public engine::Behaviour {
 public:
  const LocaleLibrarySO* _localeLibrary = nullptr;
  engine::Handle<engine::Transform> _contentTransform;
  std::shared_ptr<const engine::Template> _languageButtonTemplate;  // an inactive LanguageButtonUI

 protected:
  void Awake() override;
};

}  // namespace lastpiece
