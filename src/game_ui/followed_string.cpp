/*
 * Keeps at most one handler registered, remembering the string and id needed to remove it.
 */
#include "game_ui/followed_string.h"

#include <utility>

namespace lastpiece {

void FollowedString::Follow(engine::LocalizedString& text,
                            engine::LocalizedString::Handler handler) {
  // Must come first: once followed_ and handlerId_ are overwritten, the old handler could no
  // longer be removed.
  Stop();
  followed_ = &text;
  handlerId_ = text.AddStringChanged(std::move(handler));
}

void FollowedString::Stop() {
  if (followed_) followed_->RemoveStringChanged(handlerId_);
  followed_ = nullptr;
  handlerId_ = 0;
}

void FollowedString::Refresh() {
  if (followed_) followed_->RefreshString();
}

}  // namespace lastpiece
