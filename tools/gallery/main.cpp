// Writes a PNG of every listed state of the real screens, for each window size and language:
//   gallery [--out DIR] [--size WxH]... [--language CODE]... [--shot NAME]...
// Pictures go to DIR/<language>/<W>x<H>/<state>.png. The game runs on the SDL back end (the
// dummy drivers unless others are set) with its own HOME, so nothing of a player's is touched.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/variable.h"
#include "engine/gfx/png_file.h"
#include "engine/localization/localization_settings.h"
#include "engine/platform/data_folder.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/storage/save_store.h"
#include "engine_identity.h"
#include "foundation/game_folders.h"
#include "foundation/shared_assets.h"
#include "foundation/shared_keys.h"
#include "game_screen_shots.h"
#include "options.h"
#include "progress/save_system.h"
#include "screens/game_ui_widgets.h"
#include "screens_registration.h"
#include "stage.h"
#include "start_screen_shots.h"
#include "status_shots.h"

namespace gallery {
namespace {

struct WindowSize {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const std::vector<WindowSize> kSizes = {{360, 640}, {540, 960}, {1080, 1920}, {1920, 1080}};

struct Request {
  std::filesystem::path out = "gallery";
  std::set<std::string> sizes, languages, shots;  // empty: all
};

bool Parse(int argc, char** argv, Request& request) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--out") {
      request.out = value;
    } else if (arg == "--size") {
      request.sizes.insert(value);
    } else if (arg == "--language") {
      request.languages.insert(value);
    } else if (arg == "--shot") {
      request.shots.insert(value);
    } else {
      return false;
    }
  }
  return true;
}

bool Wanted(const std::set<std::string>& filter, const std::string& name) {
  return filter.empty() || filter.contains(name);
}

// A save of the player the shot shows: the language chosen and, unless the shot is of a first
// play, the welcome already seen. Nothing else is stored unless the shot says so, so every shot
// starts from no progress.
void PrepareSave(const std::filesystem::path& folder, int languageIndex, const Shot& shot) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::DataFolder::SetOverride(folder);
  engine::SaveStore::Batch batch;
  batch.Save(lastpiece::SaveSystem::kLocaleKey, languageIndex)
      .Save(lastpiece::SaveSystem::kIsFirstTimePlayingKey, shot.firstPlay);
  if (shot.stored) shot.stored(batch);
  engine::SaveStore(folder).SaveAll(batch);
}

// Every shot starts the game afresh in a window of its own.
bool TakeShot(const Shot& shot, const WindowSize& size, const std::string& language,
              int languageIndex, const std::filesystem::path& saves,
              const std::filesystem::path& file, std::string& error) {
  PrepareSave(saves, languageIndex, shot);
  engine::SdlBackendSettings settings;
  settings.width = size.width;
  settings.height = size.height;
  settings.audio = false;
  settings.letterbox = lastpiece::ui_look::kLetterbox;
  engine::LocalizationSettings::Reset();  // as in a new process
  std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Create(settings, error);
  if (!backend) return false;
  lastpiece::Options options;
  options.startSet = shot.launch.set;
  options.startPuzzle = shot.launch.puzzleIndex + 1;
  options.puzzleChosen = !shot.toStart;
  if (const std::optional<lastpiece::StartProblem> problem = lastpiece::RegisterScreens(options)) {
    error = problem->message;
    return false;
  }
  engine::LocalizationSettings::SetSelectedLocale(language);
  Stage stage(*backend);
  if (!shot.reach(stage)) {
    error = "the state was not reached";
    return false;
  }
  engine::Image picture;
  if (!stage.Capture(picture, error)) return false;
  std::filesystem::create_directories(file.parent_path());
  return engine::SavePng(picture, file, &error);
}

std::vector<std::string> Languages() {
  engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  std::vector<std::string> codes;
  for (const engine::Locale& locale : engine::LocalizationSettings::AvailableLocales()) {
    codes.push_back(locale.code);
  }
  engine::LocalizationSettings::Reset();
  return codes;
}

void UsePrivateFolders(const std::filesystem::path& out) {
  const std::filesystem::path home = std::filesystem::absolute(out) / ".home";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace
}  // namespace gallery

int main(int argc, char** argv) {
  using namespace gallery;
  Request request;
  if (!Parse(argc, argv, request)) {
    std::cerr << "usage: gallery [--out DIR] [--size WxH]... [--language CODE]... "
                 "[--shot NAME]...\n";
    return 2;
  }
  lastpiece::SetEngineIdentity();
  UsePrivateFolders(request.out);
  lastpiece::SetGameDataFolder(LP_GENERATED_DIR);
  ShotList shots = GameScreenShots();
  for (Shot& shot : StartScreenShots()) shots.push_back(std::move(shot));
  for (Shot& shot : StatusShots()) shots.push_back(std::move(shot));
  const std::filesystem::path saves = std::filesystem::absolute(request.out) / ".home" / "save";
  int written = 0, failed = 0;
  const std::vector<std::string> languages = Languages();
  for (std::size_t index = 0; index < languages.size(); ++index) {
    const std::string& language = languages[index];
    if (!Wanted(request.languages, language)) continue;
    for (const WindowSize& size : kSizes) {
      if (!Wanted(request.sizes, size.Name())) continue;
      for (const Shot& shot : shots) {
        if (!Wanted(request.shots, shot.name)) continue;
        const std::filesystem::path file =
            request.out / language / size.Name() / (shot.name + ".png");
        std::string error;
        if (TakeShot(shot, size, language, static_cast<int>(index), saves, file, error)) {
          ++written;
        } else {
          ++failed;
          std::cerr << file.string() << ": " << error << "\n";
        }
      }
    }
  }
  std::cout << "gallery: " << written << " pictures written, " << failed << " failed\n";
  return failed == 0 && written > 0 ? 0 : 1;
}
