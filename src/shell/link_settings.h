#pragma once

#include <filesystem>
#include <string>

namespace lastpiece {

// The two web pages the start screen's menu opens. An address that is empty or not plain
// http(s) is kept as written; opening it is refused and logged.
struct LinkSettings {
  std::string privacyPolicy;
  std::string termsOfService;
};

// Reads online.json: {"links": {"privacyPolicy": text, "termsOfService": text}}. Throws
// ContentError on a missing or malformed file or value.
LinkSettings LoadLinkSettings(const std::filesystem::path& file);

}  // namespace lastpiece
