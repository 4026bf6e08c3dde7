/*
 * Relabels on each locale change between OnEnable and OnDisable, and once on enabling; the stored
 * listener id is what removes the registration.
 */
#include "shell/follow_locale.h"

#include "engine/localization/localization_settings.h"

namespace lastpiece {

void FollowLocale::OnEnable() {
  listener_ = engine::LocalizationSettings::AddSelectedLocaleChanged(
      [this](const std::string&) { Relabel(); });
  Relabel();
}

void FollowLocale::OnDisable() {
  engine::LocalizationSettings::RemoveSelectedLocaleChanged(listener_);
}

void FollowLocale::Relabel() {
  if (relabel) relabel();
}

}  // namespace lastpiece
