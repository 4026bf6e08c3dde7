// The real game on the desktop back end (the real screen builders and content, started on the
// Game screen with its welcome window) against a bare SDL2 program (window, renderer, SDL_ttf
// and SDL_mixer open) drawing one picture of the window's size, both under the dummy drivers
// and SDL's software renderer.
//
// Every figure comes from fresh processes, once per side and pair, the two orders alternating:
// this binary runs itself in a child mode for the game, and the bare side is a program of its
// own (bench/bare/), linked with SDL alone, so its start loads only what a bare program loads. Each
// child reports process start to first presented frame, CPU per drawn frame with no pacing, CPU per
// second while idle, and the parent adds its peak memory. The table shows the medians over the
// pairs.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/core/engine.h"
#include "engine/core/screens.h"
#include "engine/gfx/font_library.h"
#include "engine/render2d/draw_list.h"
#include "engine/sdl/run_schedule.h"
#include "engine/sdl/sdl_backend.h"
#include "game_window_settings.h"
#include "puzzle/scene_indexes.h"
#include "screens_registration.h"

namespace {

const char* const kGameScreen = lastpiece::SceneName(lastpiece::SceneIndexes::GAME_SCREEN);
constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kPairs = 6;
constexpr int kUnpacedFrames = 200;
constexpr int kSettleFrames = 120;  // the Game screen's wipe and window fade are over
constexpr int kIdleFrames = 180;    // three seconds at 60 frames a second
constexpr float kFrameSeconds = 1.0f / 60;

constexpr double kFirstFrameBudget = 2.0;
constexpr double kFrameBudget = 2.0;
constexpr double kMemoryBudget = 2.0;
constexpr double kIdleBudgetPercent = 2.0;

constexpr const char* kChildMode = "--child";
constexpr const char* kGame = "game";
constexpr const char* kBare = "bare";

// What one child measured; the parent adds the peak memory.
struct Figures {
  double firstFrameMs = 0;
  double gameScreenMs = 0;        // the game only: start to the Game screen's first frame
  double frameUs = 0;             // main thread CPU per drawn frame, unpaced
  double idlePercent = 0;         // process CPU while idle, percent of one core
  double tickingIdlePercent = 0;  // the game only: idle with the clock running
  double peakMiB = 0;
};

void PrintFigures(const Figures& f) {
  std::printf("%f %f %f %f %f\n", f.firstFrameMs, f.gameScreenMs, f.frameUs, f.idlePercent,
              f.tickingIdlePercent);
  std::fflush(stdout);
}

// Process CPU over a run of real paced frames, as percent of one core.
template <typename RunFrames>
double IdlePercent(RunFrames run) {
  const double cpu0 = bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const std::int64_t wall0 = bench::MonotonicNs();
  run();
  const double cpu = bench::CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
  const double wall = static_cast<double>(bench::MonotonicNs() - wall0) * 1e-9;
  return wall > 0 ? 100 * cpu / wall : 0;
}

void PressEscape() {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
  }
}

int GameChild(std::int64_t startNs) {
  std::string error;
  std::unique_ptr<engine::SdlBackend> backend =
      engine::SdlBackend::Create(lastpiece::GameWindowSettings(), error);
  if (!backend) {
    std::fprintf(stderr, "cannot start the game: %s\n", error.c_str());
    return 1;
  }
  // Straight from the intro to the Game screen, as `--set easy` has it.
  lastpiece::Options options;
  options.puzzleChosen = true;
  if (const auto problem = lastpiece::RegisterScreens(options)) {
    std::fprintf(stderr, "cannot start the game: %s\n", problem->message.c_str());
    return 1;
  }
  engine::Engine& engine = engine::Engine::Current();
  Figures f;
  // Start-up: frames on the fixed clock without waiting, so only the work counts.
  for (int frame = 0; frame < 1000 && f.gameScreenMs == 0; ++frame) {
    backend->PumpEvents();
    engine.Step(kFrameSeconds);
    backend->DrawFrame();
    backend->Present();
    const double ms = static_cast<double>(bench::MonotonicNs() - startNs) * 1e-6;
    if (frame == 0) f.firstFrameMs = ms;
    if (engine::ScreenManager::Get().activeScreenName() == kGameScreen) f.gameScreenMs = ms;
  }
  if (f.gameScreenMs == 0) {
    std::fprintf(stderr, "the Game screen never came\n");
    return 1;
  }
  for (int i = 0; i < kSettleFrames; ++i) {
    engine.Step(kFrameSeconds);
    backend->DrawFrame();
    backend->Present();
  }
  // The real loop, paced, while nothing moves but what the screen itself runs.
  engine::RunSettings idle;
  idle.frames = kIdleFrames;
  f.idlePercent = IdlePercent([&] { backend->Run(idle); });
  // Every frame drawn, as fast as it goes.
  const double cpu0 = bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < kUnpacedFrames; ++i) {
    engine.Step(kFrameSeconds);
    backend->DrawFrame();
    backend->Present();
  }
  f.frameUs = (bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0) / kUnpacedFrames * 1e6;
  // The welcome window closed: the clock runs and ticks once a second.
  PressEscape();
  backend->Run(idle);
  f.tickingIdlePercent = IdlePercent([&] { backend->Run(idle); });
  PrintFigures(f);
  return 0;
}

// Runs one side in a fresh process: this binary again for the game, the bare program (built
// beside it) for the other. Nothing when it fails.
std::optional<Figures> RunChild(const char* side) {
  const bool game = std::strcmp(side, kGame) == 0;
  const std::string bare =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bare_sdl_program").string();
  const std::string font = engine::FontLibrary::DefaultFontPath().string();
  const std::optional<bench::ChildOutput> child =
      game ? bench::RunSelf("game_vs_bare_sdl_bench", kChildMode, side)
           : bench::RunProgram(bare.c_str(), "bare_sdl_program", kChildMode, side, font.c_str());
  if (!child) return std::nullopt;
  const std::string& text = child->text;
  Figures f;
  // The game logs a line or two; the figures are the last line.
  const std::size_t last = text.find_last_of('\n', text.size() >= 2 ? text.size() - 2 : 0);
  const std::string line = last == std::string::npos ? text : text.substr(last + 1);
  if (std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf", &f.firstFrameMs, &f.gameScreenMs, &f.frameUs,
                  &f.idlePercent, &f.tickingIdlePercent) != 5) {
    return std::nullopt;
  }
  f.peakMiB = static_cast<double>(child->peakRssKb) / 1024;
  return f;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double MedianOf(const std::vector<Figures>& runs, double Figures::*field) {
  std::vector<double> values;
  for (const Figures& f : runs) values.push_back(f.*field);
  return Median(values);
}

void PrintRatioRow(const char* what, double game, double bare, double budget) {
  const double ratio = game / bare;
  std::printf("%-36s %10.2f %10.2f %7.2fx  <= %.0fx  %s\n", what, game, bare, ratio, budget,
              ratio <= budget ? "ok" : "OVER BUDGET");
}

}  // namespace

int main(int argc, char** argv) {
  // Both sides on the same drivers, whatever the machine has; children inherit them.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (argc == 4 && std::strcmp(argv[1], kChildMode) == 0) {
    const std::int64_t start = std::strtoll(argv[3], nullptr, 10);
    return std::strcmp(argv[2], kGame) == 0 ? GameChild(start) : 2;
  }
  if (argc != 1) {
    std::fprintf(stderr, "usage: %s (run it with a temporary HOME: the game saves)\n", argv[0]);
    return 2;
  }
  std::vector<Figures> game, bare;
  for (int pair = 0; pair < kPairs; ++pair) {
    // Interleaved, each order half of the time.
    const bool gameFirst = pair % 2 == 0;
    std::optional<Figures> a = RunChild(gameFirst ? kGame : kBare);
    std::optional<Figures> b = RunChild(gameFirst ? kBare : kGame);
    if (!a || !b) {
      std::fprintf(stderr, "a child run failed (see its errors above)\n");
      return 1;
    }
    game.push_back(gameFirst ? *a : *b);
    bare.push_back(gameFirst ? *b : *a);
  }

  std::printf(
      "Game screen with its welcome window against a bare SDL2 program drawing a %dx%d "
      "picture (dummy drivers, software renderer), medians of %d interleaved pairs\n",
      kWidth, kHeight, kPairs);
  std::printf("%-36s %10s %10s %8s  %s\n", "", "game", "bare", "ratio", "budget");
  PrintRatioRow("start to first frame (ms)", MedianOf(game, &Figures::firstFrameMs),
                MedianOf(bare, &Figures::firstFrameMs), kFirstFrameBudget);
  PrintRatioRow("CPU per drawn frame, unpaced (us)", MedianOf(game, &Figures::frameUs),
                MedianOf(bare, &Figures::frameUs), kFrameBudget);
  PrintRatioRow("peak memory (MiB)", MedianOf(game, &Figures::peakMiB),
                MedianOf(bare, &Figures::peakMiB), kMemoryBudget);
  const double idle = MedianOf(game, &Figures::idlePercent);
  const double ticking = MedianOf(game, &Figures::tickingIdlePercent);
  std::printf("%-36s %10.2f %10.2f %8s  <= %.0f %%  %s\n", "idle, welcome window (% of a core)",
              idle, MedianOf(bare, &Figures::idlePercent), "", kIdleBudgetPercent,
              idle <= kIdleBudgetPercent ? "ok" : "OVER BUDGET");
  std::printf("%-36s %10.2f %10s %8s  <= %.0f %%  %s\n", "idle, clock ticking (% of a core)",
              ticking, "", "", kIdleBudgetPercent,
              ticking <= kIdleBudgetPercent ? "ok" : "OVER BUDGET");
  std::printf("%-36s %10.2f\n", "start to the Game screen (ms)",
              MedianOf(game, &Figures::gameScreenMs));
  std::printf(
      "(the bare side is a program of its own, linked with SDL alone; its idle loop draws "
      "every frame at 60 Hz)\n");
  return 0;
}
