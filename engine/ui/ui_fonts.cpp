/*
 * Opens each face when it is first asked for and keeps the result, failure included, so a missing
 * file is neither retried nor logged again.
 */
#include "engine/ui/ui_fonts.h"

#include <optional>
#include <string>

#include "engine/log/log.h"

namespace engine {
namespace {

std::optional<FontLibrary> OpenFace(bool bold) {
  std::filesystem::path path = FontLibrary::DefaultFontPath();
  // A default file font.ttf leads to font-Bold.ttf in the same folder.
  if (bold) path.replace_filename(path.stem().string() + "-Bold" + path.extension().string());
  std::string error;
  std::optional<FontLibrary> font = FontLibrary::Open(path, &error);
  if (!font) Log::Error("UI text has no font: " + error);
  return font;
}

}  // namespace

FontLibrary* UIFont(bool bold) {
  if (bold) {
    static std::optional<FontLibrary> boldFace = OpenFace(true);
    return boldFace ? &*boldFace : nullptr;
  }
  static std::optional<FontLibrary> regular = OpenFace(false);
  return regular ? &*regular : nullptr;
}

}  // namespace engine
