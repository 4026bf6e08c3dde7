#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/text_format.h"

namespace engine {

// A reference to one entry of a string table, with the arguments its text is filled with, and
// the handlers that follow its text. A handler gets the current text when it is added (at once
// when a locale is selected, else at the first selection), again after each change of locale and
// on each RefreshString. Copies take the reference and the arguments, never the handlers.
class LocalizedString {
 public:
  using Handler = std::function<void(const std::string& text)>;

  LocalizedString();  // refers to nothing; its text is empty
  LocalizedString(std::string table, std::string entry);
  LocalizedString(const LocalizedString& other);
  // Takes the other's reference and arguments and keeps this one's handlers; they get the new
  // text at the next refresh or change of locale.
  LocalizedString& operator=(const LocalizedString& other);
  ~LocalizedString();

  const std::string& table() const;
  const std::string& entry() const;
  bool IsEmpty() const;

  const std::vector<FormatArg>& arguments() const;
  void SetArguments(std::vector<FormatArg> arguments);

  // The text in the selected locale, with the fallbacks of LocalizationSettings.
  std::string GetLocalizedString() const;

  // Returns an id for RemoveStringChanged. Removing an absent id is harmless; a handler removed
  // while the handlers run is not called. A handler that throws is logged and the rest still run.
  int AddStringChanged(Handler handler);
  void RemoveStringChanged(int id);
  bool HasStringChangedHandlers() const;
  // Calls every handler with the current text before it returns; does nothing before a locale is
  // selected.
  void RefreshString();

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
