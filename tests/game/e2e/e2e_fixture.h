#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/add_to_runtime_set.h"
#include "board/board_cell.h"
#include "board/board_controller.h"
#include "board/board_runtime_set.h"
#include "board/chess_piece.h"
#include "board/chess_piece_runtime_set.h"
#include "board/level_completed_info_ui.h"
#include "engine/assets/variable.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/screens.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/platform/data_folder.h"
#include "engine/render2d/camera.h"
#include "engine/storage/save_store.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/rect_transform.h"
#include "foundation/shared_keys.h"
#include "game/content/capture_search.h"
#include "progress/save_system.h"
#include "puzzle/difficult.h"
#include "puzzle/level_loader.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_content.h"
#include "puzzle/scene_indexes.h"
#include "puzzle/tuning.h"
#include "screens/game_content.h"
#include "screens/game_screen.h"
#include "screens/game_screens.h"
#include "shell/language_button_ui.h"

namespace lastpiece::testing {

inline const std::filesystem::path kContent = LP_CONTENT_DIR;

struct Move {
  int fromX, fromY, toX, toY;
};

// Every capture of one solution, found with the game's own pieces and board on a world of its
// own, so nothing of it reaches the game played afterwards. Empty when there is none.
inline std::vector<Move> SolveWithTheGameRules(const PuzzleDefinition& definition, float tileSize) {
  engine::HeadlessRuntime runtime;
  engine::FloatVariable tile{"TileSize", tileSize};
  BoardRuntimeSet boards;
  ChessPieceRuntimeSet pieces;
  engine::GameObject* boardObject = engine::GameObject::Create("Board", nullptr, false);
  auto* board = boardObject->AddComponent<BoardController>();
  board->_chessPieceRuntimeSet = &pieces;
  boardObject->AddComponent<AddBoardToRuntimeSet>()->_boardRuntimeSet = &boards;
  boardObject->SetActive(true);
  LayoutOptions options;
  options.tileSize = tileSize;
  options.links = {&tile, &boards, &pieces};
  const auto layout = MakePuzzleTemplate(definition, 1, nullptr, options);
  engine::Instantiate(*layout);
  board->UpdateBoardStatus();

  CaptureSearch search(*board, pieces, tileSize);
  std::vector<Move> moves;
  const std::function<bool()> solve = [&]() -> bool {
    if (pieces.Count() == 1) return true;
    for (const CaptureSearch::Capture& c : search.Captures()) {
      const engine::Vec2 from = c.mover->GetCurrentBoardPosition();
      if (search.Make(c) == nullptr) continue;
      moves.push_back({CellIndex(from.x), CellIndex(from.y), c.x, c.y});
      if (solve()) return true;
      moves.pop_back();
      search.TakeBack();
    }
    return false;
  };
  if (!solve()) moves.clear();
  engine::Engine::Current().Reset();
  return moves;
}

// The game run through its real screens on the headless runtime and played with the pointer.
// Solutions come first (each search runs on a world of its own), then Launch starts the app.
class E2eTest : public ::testing::Test {
 protected:
  const Tuning tuning = LoadTuning(kContent / "tuning.json");

  static PuzzleSetDefinition Set(Difficult set) {
    return ReadPuzzleSet(PuzzleSetFile(kContent, set));
  }

  // A full capture sequence for the puzzle; fails the test when there is none.
  std::vector<Move> Solution(const PuzzleDefinition& puzzle) const {
    std::vector<Move> moves = SolveWithTheGameRules(puzzle, tuning.tileSize);
    EXPECT_EQ(moves.size(), puzzle.pieces.size() - 1) << "no solution for " << puzzle.guid;
    return moves;
  }

  void TearDown() override {
    runtime.reset();
    engine::DataFolder::SetOverride({});
  }

  // Who starts the game: a returning player (no welcome window over the board), or whoever the
  // data folder's save file says.
  enum class Start { ReturningPlayer, AsStored };

  // The screens as the app registers them, play beginning at `launch`, with progress kept in
  // `dataPath` (a folder of the test's own); true once the puzzle's clock runs on "Game". With a
  // locale given, the player has chosen that language and the screens are built in it.
  bool Launch(const LaunchChoice& launch, Start start = Start::ReturningPlayer,
              const std::string& locale = "") {
    Boot(launch, start, locale);
    return RunUntil([] { return OnScreen(SceneIndexes::GAME_SCREEN) && ClockRunning(); }, 10);
  }

  // As Launch, without a puzzle: true once "Start" is up and its opening wipe is over.
  bool LaunchToStart(Start start = Start::ReturningPlayer, const std::string& locale = "") {
    Boot(std::nullopt, start, locale);
    return RunUntil([] { return OnScreen(SceneIndexes::START_SCREEN); }, 20) && WipeOver();
  }

  void Boot(const std::optional<LaunchChoice>& launch, Start start, const std::string& locale) {
    runtime.reset();  // its reset of the engine must come before the new one starts
    runtime = std::make_unique<engine::HeadlessRuntime>(1.0f / 60, screenWidth, screenHeight);
    engine::DataFolder::SetOverride(dataPath);
    engine::SaveStore::Batch save;
    if (start == Start::ReturningPlayer) save.Save(SaveSystem::kIsFirstTimePlayingKey, false);
    if (!locale.empty()) save.Save(SaveSystem::kLocaleKey, LocaleIndex(locale));
    engine::SaveStore(dataPath).SaveAll(save);
    RegisterGameScreens(launch);
  }

  // The screen's opening wipe has run (the loader is no longer busy with it).
  bool WipeOver() {
    runtime->Seconds(2);
    return !Shared(keys::isLoadingLevel).Value();
  }

  // Every T in the world, on hidden objects too (windows not yet open).
  template <class T>
  static std::vector<T*> EveryInWorld() {
    std::vector<T*> all;
    for (engine::GameObject* root : engine::Engine::Current().world().roots()) {
      for (T* t : root->GetComponentsInChildren<T>(true)) all.push_back(t);
    }
    return all;
  }

  // The active UI object of that name on any root (null when none is shown).
  static engine::GameObject* ShownObject(const std::string& name) {
    for (engine::GameObject* root : engine::Engine::Current().world().roots()) {
      engine::GameObject* go = root->FindInHierarchy(name);
      if (go && go->activeInHierarchy()) return go;
    }
    return nullptr;
  }

  // Taps the named object once it shows; false when it does not within two seconds.
  bool TapWhenShown(const std::string& name) {
    if (!RunUntil([&name] { return ShownObject(name) != nullptr; }, 2)) return false;
    Tap(*ShownObject(name));
    return true;
  }

  // On the Start screen: opens and closes the language window, so that its buttons are made, then
  // opens the Easy puzzle list, so that its icons are made too.
  bool MakeTheStartScreensLaterParts() {
    if (!TapWhenShown("Language")) return false;
    runtime->Seconds(0.5f);
    if (!TapWhenShown("Close")) return false;
    runtime->Seconds(0.5f);
    if (!TapWhenShown("EasyCard")) return false;
    runtime->Seconds(1);
    return !EveryInWorld<LanguageButtonUI>().empty();
  }

  // The locale's place in the list of languages, as the setting stores it.
  static int LocaleIndex(const std::string& code) {
    LoadGameContent();
    const auto& locales = engine::LocalizationSettings::AvailableLocales();
    for (std::size_t i = 0; i < locales.size(); ++i) {
      if (locales[i].code == code) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no locale " << code;
    return 0;
  }

  static bool OnScreen(SceneIndexes scene) {
    return engine::ScreenManager::Get().activeScreenName() == SceneName(scene);
  }
  static bool ClockRunning() { return Shared(keys::isTimerRunning).Value(); }

  static LevelLoader* Loader() { return engine::FindObjectOfType<LevelLoader>(); }
  // The guid of the puzzle on the board ("" with none loaded).
  static std::string LoadedGuid() {
    LevelLoader* loader = Loader();
    return loader && loader->currentPuzzleInstance() ? loader->currentPuzzleInstance()->puzzleGuid
                                                     : std::string();
  }

  // Frames until the condition holds; false after `seconds` without it.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / runtime->frameSeconds()); ++i) {
      if (done()) return true;
      runtime->Frame();
    }
    return done();
  }

  engine::Vec2 ScreenPointOf(int x, int y) const {
    const engine::Vec3 p =
        engine::Camera::main()->WorldToScreenPoint(CellCentre(x, y, tuning.tileSize));
    return {p.x, p.y};
  }

  // Presses the piece on `from`, drags it over a few frames onto `to` and lets go there.
  void Drag(const Move& move) {
    const engine::Vec2 from = ScreenPointOf(move.fromX, move.fromY);
    const engine::Vec2 to = ScreenPointOf(move.toX, move.toY);
    runtime->PointerDown(from);
    runtime->Frame();
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      runtime->PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      runtime->Frame();
    }
    runtime->PointerUp(to);
    runtime->Frame();
    runtime->Seconds(0.3f);  // the slide onto the cell and the raised order's restore
  }

  void Play(const std::vector<Move>& moves) {
    for (const Move& move : moves) Drag(move);
  }

  // Press and release over the middle of a UI object, as a tap.
  void Tap(const engine::GameObject& target) {
    const auto* rect = target.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << target.name();
    const engine::Rect r = rect->WorldRect();
    const engine::Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
    runtime->PointerDown(middle);
    runtime->Frame();
    runtime->PointerUp(middle);
    runtime->Frame();
  }

  // The level-completed screen, once it is open (null before).
  static LevelCompletedInfoUI* CompletedScreen() {
    return engine::FindObjectOfType<LevelCompletedInfoUI>();
  }
  static engine::GameObject* NextButton() {
    LevelCompletedInfoUI* info = CompletedScreen();
    engine::GameObject* next = info ? info->_nextButtonGO.get() : nullptr;
    return next && next->activeInHierarchy() ? next : nullptr;
  }

  // Waits for the Next button after a solve and taps it; false when it never shows.
  bool PressNextWhenShown() {
    if (!RunUntil([] { return NextButton() != nullptr; }, 10)) return false;
    Tap(*NextButton());
    return true;
  }

  engine::storage_testing::TempFolder dataFolder;
  std::filesystem::path dataPath = dataFolder.path();
  std::unique_ptr<engine::HeadlessRuntime> runtime;
  int screenWidth = 1080;  // of the runtime Launch makes
  int screenHeight = 1920;
};

}  // namespace lastpiece::testing
