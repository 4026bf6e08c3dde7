#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The small preferences store (volumes, a launch counter): one JSON object of plain values in
// its own file beside the save file. Values change in memory; Save writes them all atomically.
// A missing file is an empty store; a file that cannot be read or parsed is logged and also
// reads as an empty store, so every Get returns its default. A Get of a key holding another
// type returns the default as well. Main thread only.
class PreferencesStore {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  // Reads the file in the folder now, after removing what interrupted writes of it left.
  explicit PreferencesStore(std::filesystem::path folder);

  // The one store of `folder` in this process, for everyone who keeps preferences there: two
  // stores of one file would each write back the other's keys as they were when it was read.
  // Read afresh once nobody holds it any more.
  static std::shared_ptr<PreferencesStore> Shared(const std::filesystem::path& folder);

  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // A float that is not finite cannot be kept and reads back as the default.
  void SetFloat(std::string_view key, float value);
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // Writes every value to disk; creates the folder when missing. False (and logged) when the
  // file cannot be written; the file on disk is then unchanged.
  bool Save();

  std::filesystem::path FilePath() const { return folder_ / std::string(kFileName); }

 private:
  const nlohmann::json* Find(std::string_view key) const;

  std::filesystem::path folder_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
