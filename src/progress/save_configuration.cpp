/*
 * Reads the save settings from a JSON file in one pass: the root must be an object, three string
 * entries are fetched from it, and an empty save file name is refused, so a returned configuration
 * names a save file.
 */
#include "progress/save_configuration.h"

#include "puzzle/content_json.h"

namespace lastpiece {

SaveConfiguration ReadSaveConfiguration(const std::filesystem::path& file) {
  const std::string source = file.string();
  const nlohmann::json json = ReadContentJson(file);
  if (!json.is_object()) ThrowContentError(source, "not a JSON object");
  SaveConfiguration configuration;
  configuration.saveFileName = RequireString(json, "saveFileName", "settings", source);
  configuration.olderSaveFileName = RequireString(json, "olderSaveFileName", "settings", source);
  configuration.olderSavePassword = RequireString(json, "olderSavePassword", "settings", source);
  if (configuration.saveFileName.empty()) ThrowContentError(source, "saveFileName is empty");
  return configuration;
}

}  // namespace lastpiece
