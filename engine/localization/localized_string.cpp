/*
 * Ties a table entry to handlers that receive its text. The state lives in a shared Impl: the
 * first handler added registers one listener with LocalizationSettings, which calls Deliver on a
 * locale change, and Deliver looks the text up once and passes it to the handlers. Removing the
 * last handler or destroying the string takes that listener away again.
 */
#include "engine/localization/localized_string.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/localization/localization_settings.h"
#include "engine/log/log.h"

namespace engine {

struct LocalizedString::Impl {
  std::string table;
  std::string entry;
  std::vector<FormatArg> arguments;
  std::vector<std::pair<int, Handler>> handlers;
  int nextHandlerId = 1;
  int localeListener = 0;  // 0 while not following locale changes

  std::string Text() const {
    // Returns before the lookup, which could otherwise log a warning for a string that refers to
    // nothing.
    if (table.empty() && entry.empty()) return {};
    return LocalizationSettings::GetLocalizedString(table, entry, arguments);
  }

  bool HasHandler(int id) const {
    return std::any_of(handlers.begin(), handlers.end(),
                       [id](const auto& handler) { return handler.first == id; });
  }

  static void Call(const Handler& handler, const std::string& text) {
    try {
      handler(text);
    } catch (const std::exception& error) {
      Log::Error(std::string("A localized-string handler failed: ") + error.what());
    }
  }

  // Callers hold a shared_ptr to this, so a handler may drop the string it listens to.
  void Deliver() {
    if (!LocalizationSettings::IsReady()) return;
    const std::string text = Text();
    // A copy, since a handler may add or remove handlers while the loop runs; HasHandler then
    // skips the removed ones.
    const auto snapshot = handlers;
    for (const auto& [id, handler] : snapshot) {
      if (HasHandler(id)) Call(handler, text);
    }
  }

  void StopFollowing() {
    if (localeListener != 0) LocalizationSettings::RemoveSelectedLocaleChanged(localeListener);
    localeListener = 0;
  }
};

LocalizedString::LocalizedString() : impl_(std::make_shared<Impl>()) {}

LocalizedString::LocalizedString(std::string table, std::string entry) : LocalizedString() {
  impl_->table = std::move(table);
  impl_->entry = std::move(entry);
}

LocalizedString::LocalizedString(const LocalizedString& other) : LocalizedString() {
  *this = other;
}

LocalizedString& LocalizedString::operator=(const LocalizedString& other) {
  impl_->table = other.impl_->table;
  impl_->entry = other.impl_->entry;
  impl_->arguments = other.impl_->arguments;
  return *this;
}

LocalizedString::~LocalizedString() {
  impl_->StopFollowing();
  // Impl can outlive the string when a handler destroys it during Deliver; with the list empty,
  // HasHandler stops the rest of that round.
  impl_->handlers.clear();
}

const std::string& LocalizedString::table() const {
  return impl_->table;
}
const std::string& LocalizedString::entry() const {
  return impl_->entry;
}
bool LocalizedString::IsEmpty() const {
  return impl_->table.empty() && impl_->entry.empty();
}

const std::vector<FormatArg>& LocalizedString::arguments() const {
  return impl_->arguments;
}
void LocalizedString::SetArguments(std::vector<FormatArg> arguments) {
  impl_->arguments = std::move(arguments);
}

std::string LocalizedString::GetLocalizedString() const {
  return impl_->Text();
}

int LocalizedString::AddStringChanged(Handler handler) {
  const int id = impl_->nextHandlerId++;
  // Copied, not moved, because the same handler is called below.
  impl_->handlers.emplace_back(id, handler);
  if (impl_->localeListener == 0) {
    impl_->localeListener = LocalizationSettings::AddSelectedLocaleChanged(
        [weak = std::weak_ptr<Impl>(impl_)](const std::string&) {
          if (std::shared_ptr<Impl> impl = weak.lock()) impl->Deliver();
        });
  }
  if (LocalizationSettings::IsReady()) {
    // The handler may destroy this string, so the local pointer keeps Impl alive until the call
    // ends; after it only the local id is used.
    std::shared_ptr<Impl> keep = impl_;
    Impl::Call(handler, keep->Text());
  }
  return id;
}

void LocalizedString::RemoveStringChanged(int id) {
  std::erase_if(impl_->handlers, [id](const auto& handler) { return handler.first == id; });
  if (impl_->handlers.empty()) impl_->StopFollowing();
}

bool LocalizedString::HasStringChangedHandlers() const {
  return !impl_->handlers.empty();
}

void LocalizedString::RefreshString() {
  std::shared_ptr<Impl> keep = impl_;
  keep->Deliver();
}

}  // namespace engine
