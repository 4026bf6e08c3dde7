/*
 * Reads the connectivity probe's address and timeout from a JSON file, handing the file name to
 * each check so that an error can name its source.
 */
#include "services/probe_settings.h"

#include <cmath>

#include "engine/platform/url_opener.h"
#include "puzzle/content_json.h"

namespace lastpiece {

ProbeSettings LoadProbeSettings(const std::filesystem::path& file) {
  const std::string source = file.string();
  const nlohmann::json root = ReadContentJson(file);
  const nlohmann::json& probe = RequireMember(root, "connectivityProbe", "online", source);
  ProbeSettings settings;
  settings.address = RequireString(probe, "address", "connectivityProbe", source);
  if (!engine::IsOpenableUrl(settings.address)) {
    ThrowContentError(source, "connectivityProbe.address is not an http or https address");
  }
  const double timeout = RequireNumber(probe, "timeoutSeconds", "connectivityProbe", source);
  // Tested as a double, before the narrowing to float. NaN would pass both comparisons, hence
  // isfinite; 600 itself is accepted, 0 is not.
  if (!std::isfinite(timeout) || timeout <= 0 || timeout > 600) {
    ThrowContentError(source, "connectivityProbe.timeoutSeconds is out of range");
  }
  settings.timeoutSeconds = static_cast<float>(timeout);
  return settings;
}

}  // namespace lastpiece
