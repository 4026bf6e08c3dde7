/*
 * Finds the folder for persistent data and creates it on demand. An override wins; otherwise the
 * path is built from the environment and the app folder name, so that name has to be set before
 * Path is called without an override. Both settings are process-wide and read anew on each call.
 */
#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path folder;
  return folder;
}

std::string& AppName() {
  static std::string name;
  return name;
}

std::optional<std::filesystem::path> AbsoluteOrNothing(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

void DataFolder::SetAppFolderName(std::string name) {
  AppName() = std::move(name);
}

const std::string& DataFolder::AppFolderName() {
  return AppName();
}

std::optional<std::filesystem::path> DataFolder::Resolve(const char* xdgDataHome,
                                                         const char* home) {
  const std::string& app = AppName();
  if (app.empty()) return std::nullopt;
  // An unusable first value falls through to the second: a relative XDG_DATA_HOME with HOME
  // "/home/u" gives "/home/u/.local/share/<app>".
  if (auto base = AbsoluteOrNothing(xdgDataHome)) return *base / app;
  if (auto base = AbsoluteOrNothing(home)) return *base / ".local" / "share" / app;
  return std::nullopt;
}

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder = Override();
  if (folder.empty()) {
    std::optional<std::filesystem::path> resolved =
        Resolve(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // Resolve also gives nothing when the name is missing, so this is tested first to report the
    // right cause.
    if (AppName().empty()) throw std::runtime_error("no data folder: no app folder name is set");
    if (!resolved) {
      throw std::runtime_error(
          "no data folder: neither XDG_DATA_HOME nor HOME is an absolute path");
    }
    folder = *std::move(resolved);
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The second test makes sure that what stands at the path is a directory before it is handed
  // out.
  if (error || !std::filesystem::is_directory(folder)) {
    throw std::runtime_error("cannot create the data folder " + folder.string() +
                             (error ? ": " + error.message() : ""));
  }
  return folder;
}

void DataFolder::SetOverride(std::filesystem::path folder) {
  Override() = std::move(folder);
}

}  // namespace engine
