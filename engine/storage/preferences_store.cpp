/*
 * The constructor loads one JSON object into values_, the getters and setters work on that copy
 * alone, and Save writes the whole of it back. values_ is an object at all times, which the
 * lookups and the assignments by key rely on. Getters check the stored type and range before
 * converting, since the file may hold anything, and fall back to the caller's default. Shared
 * hands out one live store per folder, so that its holders change the same values.
 */
#include "engine/storage/preferences_store.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/typed_value.h"

namespace engine {

PreferencesStore::PreferencesStore(std::filesystem::path folder) : folder_(std::move(folder)) {
  RemoveStaleTemporaryFiles(FilePath());
  try {
    std::optional<std::string> contents = ReadWholeFile(FilePath());
    if (!contents) return;
    // With exceptions off, bad syntax gives a discarded value, which is not an object either. The
    // one test below therefore catches both broken text and valid JSON of another shape, such as
    // [1, 2].
    nlohmann::json values = nlohmann::json::parse(*contents, nullptr, /*allow_exceptions=*/false);
    if (!values.is_object()) {
      Log::Warning("preferences file " + FilePath().string() + " is damaged; using defaults");
      return;
    }
    values_ = std::move(values);
  } catch (const std::exception& error) {
    Log::Warning(std::string("preferences cannot be read, using defaults: ") + error.what());
  }
}

std::shared_ptr<PreferencesStore> PreferencesStore::Shared(const std::filesystem::path& folder) {
  // Weak pointers let a store die with its last holder; its entry stays in the map and is filled
  // again on the next request.
  static std::map<std::filesystem::path, std::weak_ptr<PreferencesStore>> stores;
  // Normalising works on the text alone: "saves/./a" and "saves/a" give one key, but symbolic
  // links are not followed.
  const std::filesystem::path key = folder.lexically_normal();
  if (std::shared_ptr<PreferencesStore> live = stores[key].lock()) return live;
  auto store = std::make_shared<PreferencesStore>(key);
  stores[key] = store;
  return store;
}

const nlohmann::json* PreferencesStore::Find(std::string_view key) const {
  auto value = values_.find(key);
  return value == values_.end() ? nullptr : &*value;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value || !value->is_number()) return defaultValue;
  double number = value->get<double>();
  // Checked while still a double, because converting a value beyond float's range is undefined. A
  // stored 1e39 gives the default.
  if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    return defaultValue;
  }
  return static_cast<float>(number);
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value) return defaultValue;
  // The parser keeps non-negative integers as unsigned, and is_number_integer is true for those as
  // well, so they are handled first: read as signed, a huge one could wrap into range. 3000000000
  // gives the default here, and 3.0, being a float, gives it below.
  if (value->is_number_unsigned()) {
    auto number = value->get<std::uint64_t>();
    return number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
               ? defaultValue
               : static_cast<int>(number);
  }
  if (!value->is_number_integer()) return defaultValue;
  auto number = value->get<std::int64_t>();
  bool fits =
      number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(number) : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const nlohmann::json* value = Find(key);
  if (!value || !value->is_string()) return std::string(defaultValue);
  return value->get<std::string>();
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
  // JSON has no NaN or infinity, and the library would write null. Deleting the key also keeps the
  // previous value from showing through.
  if (!std::isfinite(value)) {
    DeleteKey(key);
    return;
  }
  values_[std::string(key)] = TypedValue<float>::ToJson(value);  // shortest exact decimal
}

void PreferencesStore::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
}

bool PreferencesStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void PreferencesStore::DeleteKey(std::string_view key) {
  values_.erase(std::string(key));
}

bool PreferencesStore::Save() {
  try {
    // The text is complete before the disk is touched, so a value that cannot be encoded leaves
    // the old file as it was.
    std::string text = values_.dump(2) + "\n";
    std::filesystem::create_directories(folder_);
    WriteFileAtomically(FilePath(), text);
    return true;
  } catch (const std::exception& error) {  // a write failure, or invalid UTF-8 in a value
    Log::Error(std::string("preferences cannot be saved: ") + error.what());
    return false;
  }
}

}  // namespace engine
