#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The persistent data folder where the save file and the preferences live.
class DataFolder {
 public:
  // The program's folder name under the data home; the app sets it before anything is stored.
  static void SetAppFolderName(std::string name);
  static const std::string& AppFolderName();

  // $XDG_DATA_HOME/<app>, else $HOME/.local/share/<app>. An unset, empty or relative value is
  // ignored (the XDG rules), so the folder never depends on the working directory. Nothing when
  // neither value is usable or no app folder name is set.
  static std::optional<std::filesystem::path> Resolve(const char* xdgDataHome, const char* home);

  // The folder (the override, else resolved from the environment), created when missing.
  // Throws std::runtime_error when no folder can be found or created.
  static std::filesystem::path Path();

  // Replaces the folder Path() gives, for tests and tools; an empty path restores the default.
  static void SetOverride(std::filesystem::path folder);
};

}  // namespace engine
