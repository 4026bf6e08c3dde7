/*
 * Reads both addresses through RequireString, passing the file's path along with each lookup so
 * that an error can name its source.
 */
#include "shell/link_settings.h"

#include "puzzle/content_json.h"

namespace lastpiece {

LinkSettings LoadLinkSettings(const std::filesystem::path& file) {
  const std::string source = file.string();
  const nlohmann::json root = ReadContentJson(file);
  const nlohmann::json& links = RequireMember(root, "links", "online", source);
  return {RequireString(links, "privacyPolicy", "links", source),
          RequireString(links, "termsOfService", "links", source)};
}

}  // namespace lastpiece
