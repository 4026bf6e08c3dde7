// One frame of the real Game screen (the real screen builders and content, the welcome window
// open and then closed with the clock running) on the headless back end: its time (budget
// 50 us) and the heap allocations it makes (budget: none in the steady state).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/input.h"
#include "engine/core/screens.h"
#include "engine/headless/headless_runtime.h"
#include "puzzle/scene_indexes.h"
#include "screens_registration.h"

namespace {

const char* const kGameScreen = lastpiece::SceneName(lastpiece::SceneIndexes::GAME_SCREEN);

std::atomic<long long> g_allocations{0};

}  // namespace

// Every allocation of the process is counted. The replaced pair is malloc and free, which GCC
// takes for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int kSettleFrames = 180;
// Frames measured: 20 s of game time, well within the first puzzle's minute.
constexpr int kMeasuredFrames = 1200;

// The headless game on its Game screen, settled; with `clockRunning` the welcome window is
// closed, so the countdown ticks.
bool StartGame(engine::HeadlessRuntime& runtime, bool clockRunning, std::string& error) {
  lastpiece::Options options;
  options.headless = true;
  options.puzzleChosen = true;  // the intro hands over to the Game screen, not to Start
  if (const auto problem = lastpiece::RegisterScreens(options)) {
    error = problem->message;
    return false;
  }
  for (int i = 0; i < 1000 && engine::ScreenManager::Get().activeScreenName() != kGameScreen; ++i) {
    runtime.Frame();
  }
  if (engine::ScreenManager::Get().activeScreenName() != kGameScreen) {
    error = "the Game screen never came";
    return false;
  }
  runtime.Frames(kSettleFrames);
  if (clockRunning) {
    runtime.Key(engine::Key::Escape, true);
    runtime.Frame();
    runtime.Key(engine::Key::Escape, false);
    runtime.Frames(kSettleFrames);
  }
  return true;
}

void BM_HeadlessGameScreenFrame(benchmark::State& state) {
  engine::HeadlessRuntime runtime;
  std::string error;
  if (!StartGame(runtime, state.range(0) != 0, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const long long before = g_allocations.load();
  long long frames = 0;
  for (auto _ : state) {
    runtime.Frame();
    ++frames;
  }
  const double perFrame = static_cast<double>(g_allocations.load() - before) /
                          static_cast<double>(frames > 0 ? frames : 1);
  state.counters["allocs/frame"] = perFrame;
}
BENCHMARK(BM_HeadlessGameScreenFrame)
    ->ArgName("clockRunning")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kMeasuredFrames)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
