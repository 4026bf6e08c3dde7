#pragma once

#include <cstdint>

namespace lastpiece {

// The interface languages. A value is also the language's index in the localization's list of
// available locales and what the setting "locale" stores.
enum class Locales : std::int32_t {
  None = -1,  // no language applied yet in this process
  English = 0,
  Portuguese = 1,
  Spanish = 2,
};

}  // namespace lastpiece
