/*
 * Builds the world in which the level loader is tested and keeps a log of what it raises. SetUp
 * creates the puzzle assets and the progress model, fills the shared tuning variables, subscribes
 * the recorders and registers the three scenes, but loads no screen. A test does that through
 * StartIn or StartInScreen, which select the set and index first and then load the screen, whose
 * registered builder creates the loader from `content`. After that the test steps the runtime and
 * compares `events`, `debugMessages` and the progress records with what it expects.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "board/board_runtime_set.h"
#include "board/chess_piece_runtime_set.h"
#include "engine/assets/asset_registry.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/screens.h"
#include "engine/headless/headless_runtime.h"
#include "foundation/shared_keys.h"
#include "puzzle/level_loader.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_content.h"
#include "puzzle/scene_indexes.h"
#include "screens/game_content.h"
#include "screens/game_screen.h"
#include "screens/game_screen_pieces.h"

namespace lastpiece {

// Small puzzle sets (Easy 2, Intermediate 3, Advanced 1, Expert 2 puzzles) with their progress
// model, and the three screens each holding nothing but a wired loader with its wipe. Every
// channel the loader raises is recorded in `events`, in raise order.
class LoaderFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;
  static constexpr float kWipe = 1.5f;  // the loader's default closing and opening time

  void SetUp() override {
    auto& registry = engine::AssetRegistry::Instance();
    // Indexed by the numeric value of Difficult, as is every per-set array in SetUp, so the order
    // of the entries must follow the enum: entry 1 gives Intermediate its three puzzles.
    const std::array<int, 4> sizes = {2, 3, 1, 2};
    LayoutOptions layout;
    layout.links = {&Shared(keys::tileSize), &Shared(keys::boardRuntimeSet),
                    &Shared(keys::chessPieceRuntimeSet)};
    layout.decorate = MakePieceDecorator(nullptr);
    for (int d = 0; d < 4; ++d) {
      const auto difficult = static_cast<Difficult>(d);
      const std::string name(DifficultName(difficult));
      auto& levels = registry.Create<LevelsSO>(name + "Levels");
      levels.difficult = difficult;
      for (int i = 0; i < sizes[static_cast<std::size_t>(d)]; ++i) {
        auto& puzzle = registry.Create<PuzzleSO>(name + " Puzzle " + std::to_string(i + 1));
        puzzle.guid = Guid(d, i);
        puzzle.difficult = difficult;
        // The displayed number counts from 1 while the guid and Progress count from 0: the third
        // Intermediate puzzle (d = 1, i = 2) has number 3 and a guid ending in 000000001002.
        puzzle.puzzle = MakePuzzleTemplate(Definition(puzzle.guid), i + 1, &puzzle, layout);
        levels.puzzles.push_back(&puzzle);
      }
      content.sets[static_cast<std::size_t>(d)] = &levels;
    }
    content.currentLevels = &registry.Create<LevelsSO>("CurrentLevels");
    // The current set is an asset of its own, so StartInScreen can overwrite it with another set
    // while content.sets keeps pointing at the originals.
    content.currentLevels->CopyFrom(*content.sets[0]);
    model = &registry.Create<RunTimeGameData>("RunTimeGameData");
    model->easyLevels = content.sets[0];
    model->intermediateLevels = content.sets[1];
    model->advancedLevels = content.sets[2];
    model->expertLevels = content.sets[3];
    // Runs once all four lists are assigned, so that the model is brought up to date with every
    // set. Progress reads its records from this model.
    model->UpdateData();
    content.runTimeGameData = model;
    content.targetIndicator = MakeTargetIndicatorTemplate(1);

    const SharedKey<engine::FloatVariable> timers[] = {
        keys::easyStartTimerSecondsValue, keys::intermediateStartTimerSecondsValue,
        keys::advancedStartTimerSecondsValue, keys::expertStartTimerSecondsValue};
    const SharedKey<engine::IntVariable> points[] = {
        keys::easyLevelCompletedPoints, keys::intermediateLevelCompletedPoints,
        keys::advancedLevelCompletedPoints, keys::expertLevelCompletedPoints};
    const SharedKey<engine::IntVariable> timePoints[] = {
        keys::maxTimePointsEasy, keys::maxTimePointsIntermediate, keys::maxTimePointsAdvanced,
        keys::maxTimePointsExpert};
    for (int d = 0; d < 4; ++d) {
      // Each set gets its own values, so a test can tell which set the loader took them from:
      // Advanced (d = 2) has a 180 s timer, 30 level points and 102 time points.
      Shared(timers[d]).SetValue(60.0f * (d + 1));
      Shared(points[d]).SetValue(10 * (d + 1));
      Shared(timePoints[d]).SetValue(100 + d);
    }

    Record(keys::closeAllOpenWindowsEvent);
    Record(keys::levelLoaded);
    Record(keys::boardHasChangedEvent);
    Record(keys::newLevelEvent);
    Record(keys::endGameEvent);
    Record(keys::startTimerEvent);
    Record(keys::pauseTimerEvent);
    Record(keys::wipeEndedEvent);
    Record(keys::saveGameSettingsOnSaveFileEvent);
    Record(keys::updateNotificationsEvent);
    // This channel carries the stored elapsed time, so the entry includes it: a reset to 12 s is
    // logged as "resetTimerEvent 12".
    Shared(keys::resetTimerEvent).AddListener([this](float& elapsed) {
      events.push_back("resetTimerEvent " + Number(elapsed));
    });
    RecordRecord(keys::savePuzzleInstanceGameEvent);
    RecordRecord(keys::updatePuzzleStatsEvent);
    // Kept apart from `events`, so that a debug message cannot disturb a comparison of the raise
    // order.
    Shared(keys::displayDebugMessageEvent).AddListener([this](std::string& text) {
      debugMessages.push_back(text);
    });

    // Registering only stores the builder. `content` is captured through `this` and read when the
    // screen loads, so changes a test makes to it before loading take effect.
    RegisterScene(SceneIndexes::MANAGER, [this] { BuildLevelLoaderObject(content, true); });
    RegisterScene(SceneIndexes::START_SCREEN, [this] { BuildLevelLoaderObject(content, true); });
    RegisterScene(SceneIndexes::GAME_SCREEN, [this] { BuildLevelLoaderObject(content, false); });
  }

  // Pads set * 1000 + index with zeros to the twelve digits of the last group: set 3, index 1 ends
  // in 000000003001. The guids stay distinct while a set has fewer than 1000 puzzles; neither
  // argument may be negative.
  static std::string Guid(int set, int index) {
    std::string digits = std::to_string(set * 1000 + index);
    return "00000000-0000-4000-8000-" + std::string(12 - digits.size(), '0') + digits;
  }
  // Rook a takes pawn b; the rook is left.
  static PuzzleDefinition Definition(const std::string& guid) {
    // Both pieces share the first coordinate with nothing between them, so one move solves the
    // puzzle. That is why "a" is both the start of the first move and the last piece.
    PuzzleDefinition definition;
    definition.guid = guid;
    definition.pieces = {{"a", ChessPieceType::Rook, 0, 0}, {"b", ChessPieceType::Pawn, 0, 2}};
    definition.firstMoveStart = "a";
    definition.firstMoveEnd = "b";
    definition.lastPiece = "a";
    return definition;
  }
  // %g drops trailing zeros and keeps six significant digits, so 12.0 becomes "12" and 0.05
  // becomes "0.05". Expected log entries must be written in that form.
  static std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }

  void Record(SharedKey<engine::GameEvent> channel) {
    // The key is captured by value because the parameter is gone by the time the channel is
    // raised.
    Shared(channel).AddListener([this, channel] { events.push_back(channel.Name()); });
  }
  // As Record, for channels that carry a puzzle's progress record. The elapsed time is turned into
  // text at the moment of the raise, so later changes to the record do not alter the log.
  void RecordRecord(SharedKey<PuzzleInstanceGameEvent> channel) {
    Shared(channel).AddListener([this, channel](PuzzleInstance& r) {
      events.push_back(std::string(channel.Name()) + " " + Number(r.elapsedTime));
    });
  }

  // Builds the screen and runs its first frame (the loader's start).
  void StartIn(SceneIndexes scene, Difficult set = Difficult::Easy, int index = 0) {
    StartInScreen(SceneIndex(scene), set, index);
  }
  // The set and index are written before the screen loads, because the loader must find them in
  // place when its start runs in the single frame below.
  void StartInScreen(int screen, Difficult set = Difficult::Easy, int index = 0) {
    content.currentLevels->CopyFrom(content.Set(set));
    Int(keys::currentLevelIndex).SetValue(index);
    engine::ScreenManager::Get().LoadScreen(screen);
    runtime.Frame();
  }
  // Past a closing or an opening of the wipe.
  void PastWipe() { runtime.Seconds(kWipe + kFrame); }

  // Looked up afresh on each call, so a test that changes screens does not hold on to the loader
  // of the previous one.
  static LevelLoader* Loader() { return engine::FindObjectOfType<LevelLoader>(); }
  static engine::GameEvent& Event(SharedKey<engine::GameEvent> key) { return Shared(key); }
  static engine::BoolVariable& Bool(SharedKey<engine::BoolVariable> key) { return Shared(key); }
  static engine::IntVariable& Int(SharedKey<engine::IntVariable> key) { return Shared(key); }
  static engine::FloatVariable& Float(SharedKey<engine::FloatVariable> key) { return Shared(key); }
  static bool OnScreen(SceneIndexes scene) {
    return engine::ScreenManager::Get().activeScreenName() == SceneName(scene);
  }

  // The index counts from 0 and is checked by at(), so it must lie within the set: Advanced
  // accepts only 0. The result is a reference, so a test can also prepare a record through it.
  PuzzleInstance& Progress(Difficult set, int index) const {
    return *model->GetPuzzleInstancesByDifficult(set)->at(static_cast<std::size_t>(index));
  }
  // The puzzle asset of the layout on the board now.
  static const PuzzleSO* LoadedPuzzle() {
    // Null both when there is no loader and when the loader has no current puzzle.
    LevelLoader* loader = Loader();
    return loader && loader->currentPuzzle() ? loader->currentPuzzle()->_puzzleSO : nullptr;
  }

  engine::HeadlessRuntime runtime{kFrame};
  GameContent content;
  RunTimeGameData* model = nullptr;
  std::vector<std::string> events;
  std::vector<std::string> debugMessages;
};

}  // namespace lastpiece
