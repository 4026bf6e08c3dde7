// The Start screen on the headless back end with the real screen builders and content: one
// rebuild of the puzzle list for a 40-puzzle set (three full pages of twelve and one of four),
// and one frame while a page slides in. Both should cost well under a 16 ms frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/find.h"
#include "engine/core/screens.h"
#include "engine/headless/headless_runtime.h"
#include "engine/ui/page_view.h"
#include "foundation/shared_keys.h"
#include "puzzle/levels_so.h"
#include "puzzle/scene_indexes.h"
#include "screens/game_content.h"
#include "screens_registration.h"
#include "shell/page_controller.h"
#include "shell/puzzles_scroll_ui.h"

namespace {

const char* const kStartScreen = lastpiece::SceneName(lastpiece::SceneIndexes::START_SCREEN);
constexpr int kSettleFrames = 240;

// The headless game on its Start screen, the opening wipe over.
bool StartOnStart(engine::HeadlessRuntime& runtime, std::string& error) {
  lastpiece::Options options;
  options.headless = true;
  if (const auto problem = lastpiece::RegisterScreens(options)) {
    error = problem->message;
    return false;
  }
  for (int i = 0; i < 2000 && engine::ScreenManager::Get().activeScreenName() != kStartScreen;
       ++i) {
    runtime.Frame();
  }
  if (engine::ScreenManager::Get().activeScreenName() != kStartScreen) {
    error = "the Start screen never came";
    return false;
  }
  runtime.Frames(kSettleFrames);
  return true;
}

void BM_PuzzleListBuild(benchmark::State& state) {
  engine::HeadlessRuntime runtime;
  std::string error;
  if (!StartOnStart(runtime, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const lastpiece::GameContent& content = lastpiece::LoadGameContent();
  content.currentLevels->CopyFrom(content.Set(lastpiece::Difficult::Easy));
  auto* list = engine::FindObjectOfType<lastpiece::PuzzlesScrollUI>();
  if (!list || content.currentLevels->puzzles.size() != 40) {
    state.SkipWithError("no puzzle list, or the Easy set does not hold 40 puzzles");
    return;
  }
  auto& rebuild = lastpiece::Shared(lastpiece::keys::updatePuzzleListEvent);
  for (auto _ : state) {
    rebuild.Raise();
    state.PauseTiming();
    runtime.Frame();  // the pages of the rebuild before go at the end of the frame
    state.ResumeTiming();
  }
  state.counters["pages"] = list->pageView()->pageCount();
}
BENCHMARK(BM_PuzzleListBuild)->Iterations(200)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_PageSlideFrame(benchmark::State& state) {
  engine::HeadlessRuntime runtime;
  std::string error;
  if (!StartOnStart(runtime, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto* pages = engine::FindObjectOfType<lastpiece::PageController>();
  if (!pages) {
    state.SkipWithError("no page controller");
    return;
  }
  const float slide = lastpiece::Shared(lastpiece::keys::pageMoveDuration).Value();
  const int slideFrames = static_cast<int>(slide / runtime.frameSeconds());
  int frame = 0;
  bool toThemes = true;
  for (auto _ : state) {
    if (frame % (slideFrames + 2) == 0) {
      state.PauseTiming();
      if (toThemes) {
        pages->OpenChessBoardsPage();
      } else {
        pages->OpenSelectLevelPage();
      }
      toThemes = !toThemes;
      state.ResumeTiming();
    }
    runtime.Frame();
    ++frame;
  }
}
BENCHMARK(BM_PageSlideFrame)->Iterations(1200)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
