// Cost of the save system's file work with a save holding all 160 puzzle records: a game-data
// save (one atomic write with fsync), the saves of a solve (last-solved numbers with a backup
// copy, then the record) and a full load. Each reports its mean in microseconds and as a share
// of a 60 Hz frame (16.7 ms); a save must stay within 4 ms so that it never costs a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/headless/headless_runtime.h"
#include "engine/storage/save_store.h"
#include "foundation/shared_keys.h"
#include "screens/game_content.h"
#include "screens/manager_screen_save.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMicroseconds = 1e6 / 60.0;

// The game's content and save objects over a fresh folder whose save file holds a solved record
// for every puzzle.
class SavedGame {
 public:
  SavedGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lp-save-bench-XXXXXX");
    folder_ = ::mkdtemp(pattern.data());
    const lastpiece::GameContent& content = lastpiece::LoadGameContent();
    lastpiece::SaveObjectsSetup setup;
    setup.store = std::make_shared<engine::SaveStore>(folder_);
    saveSystem = lastpiece::BuildSaveObjects(content, setup);
    model = content.runTimeGameData;
    for (auto* list : {&model->easyLevelPuzzleInstances, &model->intermediateLevelPuzzleInstances,
                       &model->advancedLevelPuzzleInstances, &model->expertLevelPuzzleInstances}) {
      for (const auto& record : **list) {
        record->solved = true;
        record->elapsedTime = 42.5f;
        saveSystem->SavePuzzleInstance(*record);
        ++records;
      }
    }
    saveSystem->SaveGameSettings();
  }
  ~SavedGame() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  engine::HeadlessRuntime runtime;
  lastpiece::SaveSystem* saveSystem = nullptr;
  lastpiece::RunTimeGameData* model = nullptr;
  int records = 0;

 private:
  std::filesystem::path folder_;
};

// Runs `work` once per iteration and reports its mean time and frame share.
template <class Work>
void Measure(benchmark::State& state, const SavedGame& game, Work&& work) {
  Clock::duration total{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    work();
    total += Clock::now() - start;
  }
  const double meanUs = std::chrono::duration<double, std::micro>(total).count() /
                        static_cast<double>(state.iterations());
  state.counters["mean_us"] = meanUs;
  state.counters["frame_share_pct"] = 100.0 * meanUs / kFrameMicroseconds;
  state.counters["records"] = game.records;
}

void BM_SaveGameData(benchmark::State& state) {
  SavedGame game;
  auto& firstPlay = lastpiece::Shared(lastpiece::keys::isFirstTimePlaying);
  Measure(state, game, [&] {
    firstPlay.SetValue(!firstPlay.Value());
    game.saveSystem->SaveGameData();
  });
}
BENCHMARK(BM_SaveGameData)->Unit(benchmark::kMicrosecond);

void BM_SavesOfASolve(benchmark::State& state) {
  SavedGame game;
  auto& lastSolved = lastpiece::Shared(lastpiece::keys::lastSolvedLevelEasy);
  lastpiece::PuzzleInstance& record = *game.model->easyLevelPuzzleInstances->front();
  Measure(state, game, [&] {
    lastSolved.SetValue(5);  // a multiple of 5: the backup copy is made too
    game.saveSystem->SaveGameSettingsOnSaveFile();
    record.elapsedTime += 1;
    game.saveSystem->SavePuzzleInstance(record);
  });
}
BENCHMARK(BM_SavesOfASolve)->Unit(benchmark::kMicrosecond);

void BM_LoadGameData(benchmark::State& state) {
  SavedGame game;
  Measure(state, game, [&] { game.saveSystem->LoadGameData(); });
  if (!game.model->expertLevelPuzzleInstances->back()->solved) state.SkipWithError("not loaded");
}
BENCHMARK(BM_LoadGameData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
