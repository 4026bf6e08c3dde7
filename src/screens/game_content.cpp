#include "screens/game_content.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "board/board_runtime_set.h"
#include "board/chess_piece_runtime_set.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/variable.h"
#include "engine/core/engine.h"
#include "engine/gfx/font_library.h"
#include "engine/localization/localization_settings.h"
#include "foundation/shared_assets.h"
#include "puzzle/content_error.h"
#include "puzzle/puzzle_content.h"
#include "screens/game_screen_pieces.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {
namespace {

// The per-difficulty numbers the loader and the timer read, as shared variables.
void ApplyTuning(const Tuning& tuning) {
  const struct {
    const char* timer;
    const char* points;
    const char* timePoints;
    Difficult difficult;
  } perDifficulty[] = {
      {"easyStartTimerSecondsValue", "easyLevelCompletedPoints", "maxTimePointsEasy",
       Difficult::Easy},
      {"intermediateStartTimerSecondsValue", "intermediateLevelCompletedPoints",
       "maxTimePointsIntermediate", Difficult::Intermediate},
      {"advancedStartTimerSecondsValue", "advancedLevelCompletedPoints", "maxTimePointsAdvanced",
       Difficult::Advanced},
      {"expertStartTimerSecondsValue", "expertLevelCompletedPoints", "maxTimePointsExpert",
       Difficult::Expert},
  };
  for (const auto& d : perDifficulty) {
    Shared<engine::FloatVariable>(d.timer).SetValue(tuning.timerSeconds.For(d.difficult));
    Shared<engine::IntVariable>(d.points).SetValue(tuning.completionPoints.For(d.difficult));
    Shared<engine::IntVariable>(d.timePoints).SetValue(tuning.maxTimePoints.For(d.difficult));
  }
  Shared<engine::IntVariable>("lowSecondsTimeStartBlink").SetValue(tuning.lowSecondsTimeStartBlink);
  Shared<engine::FloatVariable>("tileSize").SetValue(tuning.tileSize);
  ApplyPieceTuning(tuning.tileSize);
  Shared<engine::FloatVariable>("minDropDistance").SetValue(tuning.minDropDistance);
  // The countdown shows until the stored settings say otherwise.
  Shared<engine::BoolVariable>("showTimer").SetValue(true);
}

GameContent Load(const std::filesystem::path& contentDir) {
  engine::LocalizationSettings::Initialize(contentDir);
  GameContent content;
  content.tuning = LoadTuning(contentDir / "tuning.json");
  const auto themeDefinitions = ReadThemes(contentDir / "themes.json");

  engine::FontLibrary pieceFont = OpenPieceFont();

  auto& registry = engine::AssetRegistry::Instance();
  ThemePictureOptions pictures;
  pictures.tileSize = content.tuning.tileSize;
  content.themes = BuildThemes(registry, themeDefinitions, pieceFont, pictures);

  ApplyTuning(content.tuning);
  LayoutOptions layout;
  layout.tileSize = content.tuning.tileSize;
  layout.links = {&Shared<engine::FloatVariable>("tileSize"),
                  &Shared<BoardRuntimeSet>("boardRuntimeSet"),
                  &Shared<ChessPieceRuntimeSet>("chessPieceRuntimeSet")};
  layout.decorate = MakePieceDecorator(content.themes.currentTheme);
  content.sets = LoadPuzzleSets(registry, contentDir, layout);

  content.currentLevels = &registry.Create<LevelsSO>("CurrentLevels");
  content.currentLevels->CopyFrom(content.Set(Difficult::Easy));

  auto& model = registry.Create<RunTimeGameData>("RunTimeGameData");
  model._chessBoardThemeLibrary = content.themes.library;
  model.currentChessBoardTheme = content.themes.currentTheme;
  model.defaultChessBoardTheme = content.themes.defaultTheme;
  model.easyLevels = content.sets[0];
  model.intermediateLevels = content.sets[1];
  model.advancedLevels = content.sets[2];
  model.expertLevels = content.sets[3];
  model.UpdateData();
  content.runTimeGameData = &model;

  content.targetIndicator = MakeTargetIndicatorTemplate(content.tuning.tileSize);
  return content;
}

std::optional<GameContent>& Loaded() {
  static std::optional<GameContent> loaded = [] {
    engine::Engine::AddResetHook([] { Loaded().reset(); });
    return std::optional<GameContent>{};
  }();
  return loaded;
}

}  // namespace

const GameContent& LoadGameContent(const std::filesystem::path& contentDir) {
  std::optional<GameContent>& loaded = Loaded();
  if (!loaded) loaded = Load(contentDir);
  return *loaded;
}

}  // namespace lastpiece
