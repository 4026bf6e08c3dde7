#include "run_game.h"

#include <iostream>

#include "engine/gameservice/local_game_service.h"
#include "engine/headless/headless_runtime.h"
#include "engine/net/curl_http_client.h"
#include "engine/sdl/run_schedule.h"
#include "engine/sdl/sdl_backend.h"
#include "game_window_settings.h"
#include "screens/game_content.h"
#include "screens_registration.h"

namespace lastpiece {
namespace {

engine::RunSettings ToRunSettings(const Options& options) {
  engine::RunSettings settings;
  settings.frames = options.frames;
  if (options.screenshot) settings.screenshot = *options.screenshot;
  return settings;
}

int Fail(const std::string& message) {
  std::cerr << "lastpiece: " << message << "\n";
  return 1;
}

int Report(const StartProblem& problem) {
  return problem.usage ? ReportUsageError(problem.message) : Fail(problem.message);
}

void InstallGameService(const Options& options) {
  if (options.gameService == GameServiceChoice::Offline) {
    engine::GameService::Install(nullptr);
    return;
  }
  auto service = std::make_unique<engine::LocalGameService>(
      options.savedGames ? std::filesystem::path(*options.savedGames)
                         : engine::LocalGameService::DefaultFolder());
  // The service knows the game's achievements, as one configured for the game would.
  std::vector<std::string> ids;
  for (const AchievementSO* achievement : LoadGameContent().achievements) {
    ids.push_back(achievement->ServiceId);
  }
  service->DeclareAchievements(std::move(ids));
  engine::GameService::Install(std::move(service));
}

int RunHeadless(const Options& options) {
  engine::HeadlessRuntime runtime;
  if (std::optional<StartProblem> problem = RegisterScreens(options)) return Report(*problem);
  engine::RunSchedule schedule(ToRunSettings(options));
  while (!runtime.engine().quitRequested()) {
    runtime.Frame();
    if (schedule.FrameDone() != engine::RunSchedule::Next::Continue) break;
  }
  return 0;
}

int RunWindowed(const Options& options) {
  std::string error;
  bool noDisplay = false;
  std::unique_ptr<engine::SdlBackend> backend =
      engine::SdlBackend::Create(GameWindowSettings(), error, &noDisplay);
  if (!backend) {
    if (noDisplay) {
      error +=
          "\nTo run without a display, choose SDL's dummy drivers; for a screenshot of the game:\n"
          "  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy lastpiece --frames 300 --screenshot "
          "shot.png";
    }
    return Fail(error);
  }
  if (std::optional<StartProblem> problem = RegisterScreens(options)) return Report(*problem);
  if (!backend->Run(ToRunSettings(options), &error)) return Fail(error);
  return 0;
}

}  // namespace

int RunGame(const Options& options) {
  // Everything the command line can get wrong is refused before a window opens.
  if (options.screenshot) {
    const std::string problem = ScreenshotFolderProblem(*options.screenshot);
    if (!problem.empty()) return ReportUsageError(problem);
  }
  if (std::optional<StartProblem> problem = CheckStartPuzzle(options)) return Report(*problem);
  engine::HttpClient::Install(std::make_unique<engine::CurlHttpClient>());
  InstallGameService(options);
  const int status = options.headless ? RunHeadless(options) : RunWindowed(options);
  // The HTTP worker ends with the run, before the exit handlers: the OpenSSL that libcurl loads
  // cleans up in one of them, and a thread that ends after it leaves its OpenSSL state behind.
  engine::HttpClient::Install(nullptr);
  return status;
}

}  // namespace lastpiece
