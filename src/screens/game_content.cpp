/*
 * Loads what the screens share from the content folder, turns it into registry assets and keeps
 * the result until the engine resets. LoadGameContent returns the kept content or calls Load,
 * whose order matters: the tuning's tile size goes into the theme pictures and the board layouts,
 * the current theme into the pieces' decorator, and the finished puzzle sets into the run-time
 * model. The content holds plain pointers to registry assets, so it is dropped along with them.
 */
#include "screens/game_content.h"

#include <memory>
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
#include "foundation/shared_keys.h"
#include "progress/achievement_content.h"
#include "puzzle/content_error.h"
#include "puzzle/puzzle_content.h"
#include "screens/achievement_assets.h"
#include "screens/game_screen_pieces.h"
#include "screens/game_ui_widgets.h"
#include "shell/locale_library_content.h"

namespace lastpiece {
namespace {

// The per-difficulty numbers the loader and the timer read, as shared variables.
void ApplyTuning(const Tuning& tuning) {
  // One row per difficulty ties its three shared variables to the values the tuning holds for it,
  // so a new difficulty needs a row here.
  const struct {
    SharedKey<engine::FloatVariable> timer;
    SharedKey<engine::IntVariable> points;
    SharedKey<engine::IntVariable> timePoints;
    Difficult difficult;
  } perDifficulty[] = {
      {keys::easyStartTimerSecondsValue, keys::easyLevelCompletedPoints, keys::maxTimePointsEasy,
       Difficult::Easy},
      {keys::intermediateStartTimerSecondsValue, keys::intermediateLevelCompletedPoints,
       keys::maxTimePointsIntermediate, Difficult::Intermediate},
      {keys::advancedStartTimerSecondsValue, keys::advancedLevelCompletedPoints,
       keys::maxTimePointsAdvanced, Difficult::Advanced},
      {keys::expertStartTimerSecondsValue, keys::expertLevelCompletedPoints,
       keys::maxTimePointsExpert, Difficult::Expert},
  };
  for (const auto& d : perDifficulty) {
    Shared(d.timer).SetValue(tuning.timerSeconds.For(d.difficult));
    Shared(d.points).SetValue(tuning.completionPoints.For(d.difficult));
    Shared(d.timePoints).SetValue(tuning.maxTimePoints.For(d.difficult));
  }
  Shared(keys::lowSecondsTimeStartBlink).SetValue(tuning.lowSecondsTimeStartBlink);
  Shared(keys::tileSize).SetValue(tuning.tileSize);
  ApplyPieceTuning(tuning.tileSize);
  Shared(keys::minDropDistance).SetValue(tuning.minDropDistance);
  // The countdown shows until the stored settings say otherwise.
  Shared(keys::showTimer).SetValue(true);
}

GameContent Load(const std::filesystem::path& contentDir) {
  // The texts are process-wide and outlive an engine reset, which drops the content: the start
  // check loads it before the runtime resets the engine, and the screens load it again.
  if (!engine::LocalizationSettings::Initialization().isDone()) {
    engine::LocalizationSettings::Initialize(contentDir);
  }
  GameContent content;
  content.tuning = LoadTuning(contentDir / "tuning.json");
  const auto themeDefinitions = ReadThemes(contentDir / "themes.json");

  content.pieceFont = std::make_shared<engine::FontLibrary>(OpenPieceFont());

  auto& registry = engine::AssetRegistry::Instance();
  ThemePictureOptions pictures;
  pictures.tileSize = content.tuning.tileSize;
  content.themes = BuildThemes(registry, themeDefinitions, content.pieceFont, pictures);

  // Runs before the sets load, because their layouts link to the shared tile size that this sets.
  ApplyTuning(content.tuning);
  LayoutOptions layout;
  layout.tileSize = content.tuning.tileSize;
  layout.links = {&Shared(keys::tileSize), &Shared(keys::boardRuntimeSet),
                  &Shared(keys::chessPieceRuntimeSet)};
  layout.decorate = MakePieceDecorator(content.themes.currentTheme);
  content.sets = LoadPuzzleSets(registry, contentDir, layout);

  content.currentLevels = &registry.Create<LevelsSO>("CurrentLevels");
  // The current set is an asset of its own, filled by copying, so the level loader's pointer to it
  // stays the same whichever set is copied in.
  content.currentLevels->CopyFrom(content.Set(Difficult::Easy));

  auto& model = registry.Create<RunTimeGameData>("RunTimeGameData");
  model._chessBoardThemeLibrary = content.themes.library;
  model.currentChessBoardTheme = content.themes.currentTheme;
  model.defaultChessBoardTheme = content.themes.defaultTheme;
  // The indices follow Difficult from Easy to Expert, the order GameContent::Set relies on when it
  // casts a difficulty to an index.
  model.easyLevels = content.sets[0];
  model.intermediateLevels = content.sets[1];
  model.advancedLevels = content.sets[2];
  model.expertLevels = content.sets[3];
  // Comes after the theme and set pointers are assigned, since it takes no arguments and so works
  // from the model's own state.
  model.UpdateData();
  content.runTimeGameData = &model;

  content.targetIndicator = MakeTargetIndicatorTemplate(content.tuning.tileSize);
  content.quotes = LoadQuoteList(contentDir / "quotes.json");
  content.probe = LoadProbeSettings(contentDir / "online.json");
  content.links = LoadLinkSettings(contentDir / "online.json");
  content.localeLibrary = &LoadLocaleLibrary(registry, contentDir / "locale_library.json");
  const std::filesystem::path achievements = contentDir / "achievements.json";
  content.achievements =
      BuildAchievementAssets(registry, ReadAchievements(achievements), achievements.string());
  return content;
}

std::optional<GameContent>& Loaded() {
  static std::optional<GameContent> loaded = [] {
    // The initialiser runs once, on the first call, so the hook is added once. The hook calls
    // Loaded again at a reset, when the static is already built; calling it from inside the
    // initialiser would be recursive.
    engine::Engine::AddResetHook([] { Loaded().reset(); });
    return std::optional<GameContent>{};
  }();
  return loaded;
}

}  // namespace

const GameContent& LoadGameContent(const std::filesystem::path& contentDir) {
  std::optional<GameContent>& loaded = Loaded();
  // The folder counts only while nothing is loaded; a later call with another folder gets the
  // content already held. If Load throws, the optional stays empty and the next call tries again.
  if (!loaded) loaded = Load(contentDir);
  return *loaded;
}

}  // namespace lastpiece
