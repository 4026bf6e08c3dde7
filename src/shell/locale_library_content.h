#pragma once

#include <filesystem>

namespace engine {
class AssetRegistry;
}  // namespace engine

namespace lastpiece {

class LocaleLibrarySO;

// The language list of the language window, from a file such as content/locale_library.json:
// {"languages": [{"locale": "English", "title": "English", "flags": [<flag>, ...]}, ...]}, up to
// two flags each, a flag being {"stripes": {"direction": "horizontal"|"vertical", "colors":
// [...], "weights": [...]}}, {"cross": {"field", "cross"}} or {"diamond": {"field", "diamond",
// "disc"}}. Registers one LanguageConfigSO per entry and the LocaleLibrarySO. Throws
// ContentError on a faulty file.
LocaleLibrarySO& LoadLocaleLibrary(engine::AssetRegistry& registry,
                                   const std::filesystem::path& file);

}  // namespace lastpiece
