#pragma once

#include <string>

#include "engine/localization/localized_string.h"

namespace lastpiece {

// The one localized string a header follows: switching to another stops the previous one.
class FollowedString {
 public:
  FollowedString() = default;
  FollowedString(const FollowedString&) = delete;
  FollowedString& operator=(const FollowedString&) = delete;
  ~FollowedString() { Stop(); }

  // The handler gets the current text at once when the tables are loaded.
  void Follow(engine::LocalizedString& text, engine::LocalizedString::Handler handler);
  void Stop();
  void Refresh();

 private:
  engine::LocalizedString* followed_ = nullptr;
  int handlerId_ = 0;
};

}  // namespace lastpiece
