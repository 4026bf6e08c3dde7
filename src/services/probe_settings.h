#pragma once

#include <filesystem>
#include <string>

namespace lastpiece {

// Where and how patiently the connectivity check asks.
struct ProbeSettings {
  std::string address;
  float timeoutSeconds = 10;
};

// Reads online.json: {"connectivityProbe": {"address": http(s) URL, "timeoutSeconds": n > 0}}.
// Throws ContentError on a missing or malformed file or value.
ProbeSettings LoadProbeSettings(const std::filesystem::path& file);

}  // namespace lastpiece
