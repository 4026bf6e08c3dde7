/*
 * Checks that LoadProbeSettings reads the shipped online.json and throws ContentError for a probe
 * section that is missing, incomplete or out of range.
 */
#include "services/probe_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "puzzle/content_error.h"

namespace lastpiece {
namespace {

TEST(ProbeSettingsTest, TheShippedSettingsNameAnHttpsAddressAndATimeOut) {
  const ProbeSettings settings =
      LoadProbeSettings(std::filesystem::path(LP_CONTENT_DIR) / "online.json");
  EXPECT_EQ(settings.address.rfind("https://", 0), 0u);
  EXPECT_EQ(settings.timeoutSeconds, 10);
}

TEST(ProbeSettingsTest, OnlyAnHttpAddressAndAPositiveTimeOutAreTaken) {
  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's file.
  const auto file = std::filesystem::path(::testing::TempDir()) /
                    ("lastpiece-online-" + std::to_string(::getpid()) + ".json");
  const char* faulty[] = {
      R"({})",
      R"({"connectivityProbe": {"address": "file:///etc/passwd", "timeoutSeconds": 10}})",
      R"({"connectivityProbe": {"address": "http://example.com/ x", "timeoutSeconds": 10}})",
      R"({"connectivityProbe": {"address": "http://example.com/", "timeoutSeconds": 0}})",
      R"({"connectivityProbe": {"address": "http://example.com/"}})",
  };
  for (const char* json : faulty) {
    SCOPED_TRACE(json);
    // The unnamed stream is closed at the end of this statement, so the JSON is written out before
    // the load, and opening it again drops the previous case.
    std::ofstream(file) << json;
    EXPECT_THROW(LoadProbeSettings(file), ContentError);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace lastpiece
