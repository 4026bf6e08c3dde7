#include "screens/language_window.h"

#include "foundation/shared_keys.h"

namespace lastpiece {

LanguageWindow BuildLanguageWindow(engine::GameObject* parent) {
  return {BuildModalWindow(parent, "LanguageWindow", {900, 1200}, "Language",
                           &Shared(keys::closeAllOpenWindowsEvent))};
}

}  // namespace lastpiece
