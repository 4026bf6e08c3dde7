#include "run_game.h"

#include <iostream>

#include "engine/gameservice/local_game_service.h"
#include "engine/headless/headless_runtime.h"
#include "engine/net/curl_http_client.h"
#include "engine/sdl/run_schedule.h"
#include "engine/sdl/sdl_backend.h"
#include "screens/game_ui_widgets.h"
#include "screens_registration.h"

namespace lastpiece {
namespace {

engine::RunSettings ToRunSettings(const Options& options) {
  engine::RunSettings settings;
  settings.frames = options.frames;
  if (options.screenshot) settings.screenshot = *options.screenshot;
  return settings;
}

void InstallGameService(const Options& options) {
  if (options.gameService == GameServiceChoice::Offline) {
    engine::GameService::Install(nullptr);
    return;
  }
  engine::GameService::Install(std::make_unique<engine::LocalGameService>(
      options.savedGames ? std::filesystem::path(*options.savedGames)
                         : engine::LocalGameService::DefaultFolder()));
}

int RunHeadless(const Options& options) {
  engine::HeadlessRuntime runtime;
  std::string error;
  if (!RegisterScreens(options, error)) {
    std::cerr << "lastpiece: " << error << "\n";
    return 1;
  }
  engine::RunSchedule schedule(ToRunSettings(options));
  while (!runtime.engine().quitRequested()) {
    runtime.Frame();
    if (schedule.FrameDone() != engine::RunSchedule::Next::Continue) break;
  }
  return 0;
}

int RunWindowed(const Options& options) {
  std::string error;
  engine::SdlBackendSettings settings;
  settings.letterbox = ui_look::kLetterbox;
  std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Create(settings, error);
  if (!backend) {
    std::cerr << "lastpiece: " << error << "\n";
    return 1;
  }
  if (!RegisterScreens(options, error)) {
    std::cerr << "lastpiece: " << error << "\n";
    return 1;
  }
  if (!backend->Run(ToRunSettings(options), &error)) {
    std::cerr << "lastpiece: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  engine::HttpClient::Install(std::make_unique<engine::CurlHttpClient>());
  InstallGameService(options);
  return options.headless ? RunHeadless(options) : RunWindowed(options);
}

}  // namespace lastpiece
